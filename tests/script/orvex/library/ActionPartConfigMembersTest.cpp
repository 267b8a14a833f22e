// The action-part configuration values in scripts: built empty, fields at their fixed offsets,
// copies that own their text and share their Options array by a reference of their own, so an
// array outlives the value it came from and is released with the last copy.
#include <gtest/gtest.h>

#include <string>

#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "tests/script/orvex/library/DemoLibrary.h"

namespace {

using ActionPartConfigMembers = DemoScriptTest;

struct ConfigCase {
    const char* body;
    int64_t result;
};

TEST_P(ActionPartConfigMembers, CopiesOwnTheirTextAndHoldTheirOptions) {
    const int64_t live = LiveScriptObjects();
    const ConfigCase cases[] = {
        {"APConfigLink c = APConfigLink(); return c.Text.Len + c.Control + (c.Use ? 1 : 0);", 0},
        {"APConfigIntegers c = APConfigIntegers(); c.Use = 3; c.UseInt3 = true; c.PointLabel = \"xy\";"
         "c.PointDialog = 7; return c.Use * 1000 + (c.UseInt3 ? 100 : 0) + c.PointLabel.Len * 10 + "
         "c.PointDialog;",
         3127},
        {"APConfigLinkP c = APConfigLinkP(); c.Text = \"abc\"; c.Filter = 4; APConfigLinkP d = c; d.Text = "
         "\"z\";"
         "return c.Text.Len * 100 + d.Text.Len * 10 + d.Filter;",
         314},
        {"APConfigInteger c = APConfigInteger(); c.Text = \"t\"; c.Min = 1; c.Max = 9; c.Val = 5; c.Options "
         "= [\"a\", "
         "\"b\"]; APConfigInteger d = c; c.Options = null; c.Text = \"\";"
         "return d.Options.Len * 10000 + d.Options[1].Len * 1000 + d.Text.Len * 100 + d.Max * 10 + d.Val;",
         21195},
        {"APConfigLinkS d = APConfigLinkS(); if (true) { APConfigLinkS c = APConfigLinkS(); c.Options = "
         "[\"x\"];"
         "c.Use = 2; d = c; } return d.Options.Len * 10 + d.Use;",
         12},
        {"APConfigLinkS c = APConfigLinkS(); c.Options = [\"x\", \"y\", \"z\"]; c = c; return c.Options.Len;",
         3},
    };
    for (const ConfigCase& c : cases)
        EXPECT_EQ(Run(c.body), c.result) << c.body;
    EXPECT_EQ(LiveScriptObjects(), live);
}

// A new configuration object is empty; what scripts store in it, texts and arrays in its values
// included, goes with its last reference, each array released once.
TEST_P(ActionPartConfigMembers, TheConfigurationObjectStartsEmptyAndCleansUpItsValues) {
    const int64_t live = LiveScriptObjects();
    EXPECT_EQ(Run("ActionPartConfig c = new ActionPartConfig();"
                  "return (c.IsIf ? 1 : 0) + c.Group.Len * 10 + (c.Link1Filter == null ? 100 : 0)"
                  " + c.Integer1.Max * 1000 + c.Link1.Text.Len;"),
              100);
    EXPECT_EQ(LiveScriptObjects(), live);
    EXPECT_EQ(Run("ActionPartConfig c = new ActionPartConfig(); c.IsIf = true; c.Group = \"Doors\";"
                  "c.Link1.Text = \"door\"; c.Integer1.Options = [\"a\", \"b\"]; c.String.Options = [\"s\"];"
                  "c.Link1Filter = [\"Objects\"]; c.Integers.PointLabel = \"at\"; c.Path.Filter = 3;"
                  "string[] kept = c.Integer1.Options;"
                  "return (c.IsIf ? 1 : 0) + c.Group.Len * 10 + c.Link1.Text.Len * 100 + c.Integer1.Options.Len * 1000"
                  " + c.Link1Filter.Len * 10000 + c.Path.Filter * 100000 + kept.Len * 1000000;"),
              2000000 + 300000 + 10000 + 2000 + 400 + 50 + 1);
    EXPECT_EQ(LiveScriptObjects(), live);
}

INSTANTIATE_TEST_SUITE_P(Modes, ActionPartConfigMembers, testing::Values(false, true), DemoScriptModeName);

} // namespace
