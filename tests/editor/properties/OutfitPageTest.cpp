// The outfit page: rows by model file and lighting, the lighting presets and light positions
// as undo steps, and the texture list stored with a picked model, compared with what the
// assimp tool lists for the same files; references outside the project are left out.
#include <filesystem>
#include <fstream>

#include "PageHarness.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelColorCtrl.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelRadioButton.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/objects/ProjectRelativePath.h"
#include "editor/properties/EditorOutfitProperties.h"
#include "editor/properties/ModelTextureReferences.h"
#include "editor/properties/PageCommandGroup.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/RadioButton.h"
#include "tests/editor/properties/fuzz/FuzzTextureReferences.h"

namespace {

// Sources are joined to this by plain concatenation, so the trailing slash is needed: kModels +
// "X/test.x" gives "/usr/share/assimp/models/X/test.x".
const std::string kModels = "/usr/share/assimp/models/";

// The coat belongs to the hero, and the project folder is the working directory while a test runs,
// so a relative path such as "models/duck.dae" is found there. Tests that write to the outfit
// directly with SetPath or SetInt add no command to the queue; what they check is the commands
// that come from the page's widgets.
class OutfitPage : public PageHarness {
protected:
    void SetUp() override {
        // The base goes first, since the game and the hero used on the next line come from it.
        PageHarness::SetUp();
        outfit = game.CreateObject(TableId::Outfits, hero, XmlId::CharacterOutfits, false);
        outfit.SetName(TUtf8String("Coat"));
        // Remembered before the change below. The working directory belongs to the whole process,
        // so a test that left it changed would alter how later tests resolve relative paths.
        previous = std::filesystem::current_path();
        // copy_file and WriteBytes put files into this folder later, and copy_file does not create
        // missing parent folders.
        std::filesystem::create_directories(project.Os("models"));
        std::filesystem::current_path(project.Os(""));
        SetProjectSaved(true);
    }
    void TearDown() override {
        // Leaves the project folder while the TempFolder member still exists, since members are
        // destroyed only after TearDown. The rest of SetUp is then taken back with the base last.
        std::filesystem::current_path(previous);
        SetProjectSaved(false);
        PageHarness::TearDown();
    }
    // The release alone counts as a click here; no press is sent before it.
    static void Click(Component& button) { Send(button, kEventLeftUp); }
    // The model copied into the project's models folder; its project path.
    std::string CopyModel(const std::string& from, const std::string& name) {
        // copy_file throws when the target exists, so a name can be used once per test. The
        // returned path has a forward slash, "models/duck.dae", while the stored texture paths are
        // compared with backslashes.
        std::filesystem::copy_file(from, project.Os("models/" + name));
        return "models/" + name;
    }
    // The diffuse textures the assimp tool finds: it exports the model as OBJ and its
    // material file names one map_Kd per textured material, in material order.
    static std::vector<std::string> ToolTextures(const std::string& model) {
        // Holds both m.obj and the m.mtl written beside it, so it has to live until the material
        // file has been read.
        TempFolder out;
        // The single quotes keep the shell from splitting a path at a space, and the tool's own
        // output is thrown away so that it does not mix with the test's.
        const std::string run = "assimp export '" + model + "' '" + out.Os("m.obj") + "' >/dev/null 2>&1";
        std::vector<std::string> names;
        // An empty list would look the same as a model without textures. This entry matches no
        // stored path, so a failed export shows up in the comparison with its reason.
        if (std::system(run.c_str()) != 0) return {"assimp export failed"};
        std::ifstream mtl(out.Os("m.mtl"));
        // The prefix with its space is seven characters long, so "map_Kd a.png" gives "a.png".
        // Without a material file the loop ends at once and the list stays empty.
        for (std::string line; std::getline(mtl, line);)
            if (line.rfind("map_Kd ", 0) == 0) names.push_back(line.substr(7));
        return names;
    }
    // Reads the list from the outfit and not from the page, so a test sees what the command really
    // stored. Order is kept, as the comparisons depend on it.
    std::vector<std::string> StoredTextures() {
        TStringList stored;
        outfit.GetPathList(XmlId::OutfitModelTextures, stored);
        std::vector<std::string> names;
        for (const TUtf8String& path : stored)
            names.push_back(path.ToStdString());
        return names;
    }

    TempFolder project;
    std::filesystem::path previous;
    TQelObjRef outfit;
};

TEST_F(OutfitPage, RowsFollowTheModelFileAndTheLighting) {
    EditorOutfitProperties* page = Open(new EditorOutfitProperties);
    Select(outfit);
    // The outfit has no model path yet, so the rows about the model stay hidden while the fixed
    // ones show.
    for (Component* row : page->GetModelRows())
        EXPECT_FALSE(row->IsVisible());
    for (Component* row : page->GetFixedRows())
        EXPECT_TRUE(row->IsVisible());
    outfit.SetPath(XmlId::OutfitModel, u"models\\hero.dae", 0);
    // The path was written past the page, so the outfit is handed to it again to work out the rows
    // anew.
    page->SetObject(outfit);
    for (Component* row : page->GetModelRows())
        EXPECT_TRUE(row->IsVisible());
    // The radio follows from two fields. Colour 0 means no light, whatever the toon flag says;
    // with any other colour, such as 0x123456, the flag decides between cartoon and realistic.
    const struct {
        const char* name;
        int32_t color;
        bool toon;
        RadioButton* selected;
    } cases[] = {{"no light, toon", 0, true, page->GetLightingNone()},
                 {"no light", 0, false, page->GetLightingNone()},
                 {"toon", 0x123456, true, page->GetLightingCartoon()},
                 {"realistic", 0x123456, false, page->GetLightingRealistic()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        outfit.SetInt(XmlId::OutfitLightColor, c.color, 0);
        outfit.SetBool(XmlId::OutfitModelUseToonShading, c.toon, 0);
        // Both fields were set directly on the outfit, so the page has to read them again before
        // its controls are checked.
        page->Refresh();
        // Comparing each radio with the expected one checks all three at once: one is selected and
        // the other two are not.
        for (RadioButton* radio : {page->GetLightingNone(), page->GetLightingRealistic(), page->GetLightingCartoon()})
            EXPECT_EQ(radio->IsSelected(), radio == c.selected);
        // The light's own controls need a light of either kind, while the toon nuances further
        // down need the cartoon one.
        const bool lit = c.selected != page->GetLightingNone();
        for (Component* control : std::initializer_list<Component*>{
                 page->GetLightColor(), page->GetLightPosition(0), page->GetLightPosition(2), page->GetAmbientColor(),
                 page->GetAmbientOcclusion()})
            EXPECT_EQ(control->IsEnabled(), lit);
        EXPECT_EQ(page->GetToonNuances()->IsEnabled(), c.selected == page->GetLightingCartoon());
    }
}

TEST_F(OutfitPage, LightingPresetsAreOneUndoStep) {
    EditorOutfitProperties* page = Open(new EditorOutfitProperties);
    outfit.SetPath(XmlId::OutfitModel, u"models\\hero.dae", 0);
    // Starts without light but with the toon flag set, so the first preset has to change both
    // fields.
    outfit.SetInt(XmlId::OutfitLightColor, 0, 0);
    outfit.SetBool(XmlId::OutfitModelUseToonShading, true, 0);
    Select(outfit);
    const std::string ref = Ref(outfit);
    // From colour 0 the realistic preset has no colour to keep and writes white. Colour and flag
    // are two commands that undo together.
    EXPECT_EQ(ExpectOneUndoStep([&] { Click(*page->GetLightingRealistic()); }),
              (std::vector<std::string>{"setValue(VOutfitLightColor,0xFFFFFF," + ref + ")",
                                        "setValue(VOutfitModelUseToonShading,false," + ref + ")"}));
    EXPECT_TRUE(page->GetLightingRealistic()->IsSelected());
    // The top byte is set on purpose: of 0xFFABCDEF only the lower three bytes, 0xABCDEF, may
    // reach the command. The literal is too large for int32_t, hence the cast.
    outfit.SetInt(XmlId::OutfitLightColor, int32_t(0xFFABCDEF), 0);
    EXPECT_EQ(ExpectOneUndoStep([&] { Click(*page->GetLightingCartoon()); }),
              (std::vector<std::string>{"setValue(VOutfitLightColor,0xABCDEF," + ref + ")",
                                        "setValue(VOutfitModelUseToonShading,true," + ref + ")"}))
        << "switching between the lit presets keeps the colour, without a byte beyond it";
    // Switching the light off also sets the ambient colour back to white, so this preset has three
    // commands where the lit ones have two.
    EXPECT_EQ(ExpectOneUndoStep([&] { Click(*page->GetLightingNone()); }),
              (std::vector<std::string>{"setValue(VOutfitLightColor,0," + ref + ")",
                                        "setValue(VOutfitAmbientLightColor,0xFFFFFF," + ref + ")",
                                        "setValue(VOutfitModelUseToonShading,false," + ref + ")"}));
    EXPECT_TRUE(page->GetLightingNone()->IsSelected());
    // Taken after the first click on this radio. The second click finds the same values already
    // stored and still adds its three commands.
    const int32_t count = Queue().Count();
    ExpectOneUndoStep([&] { Click(*page->GetLightingNone()); });
    EXPECT_EQ(Queue().Count(), count + 3) << "the selected radio runs its preset again";
    EXPECT_EQ(Queue().GetOpenGroup(), nullptr);
}

TEST_F(OutfitPage, APresetTitlesItsStepWithTheOutfit) {
    // The template's %s is filled with the outfit's name, so "Coat" from SetUp gives "No light for
    // Coat".
    SetLanguageText("CmdLightingNoneSelected%s", "No light for %s");
    EditorOutfitProperties* page = Open(new EditorOutfitProperties);
    outfit.SetPath(XmlId::OutfitModel, u"models\\hero.dae", 0);
    Select(outfit);
    Click(*page->GetLightingNone());
    // The model path was set without a command, so the preset's first command is at index 0, and
    // that one carries the title of the step.
    EXPECT_EQ(Queue().GetCommand(0)->GetDescription(), u"No light for Coat");
}

// A group of commands of which some fail: the rest still run, as one step that never reaches
// the unrelated command before it.
TEST_F(OutfitPage, CommandGroupsSurviveFailingCommands) {
    const std::string ref = Ref(outfit);
    const std::string good1 = "setValue(VOutfitLightColor,255," + ref + ")";
    const std::string good2 = "setValue(VOutfitModelUseToonShading,true," + ref + ")";
    // A text where the colour needs a number, so this command fails when it runs while the other
    // two succeed.
    const std::string bad = "setValue(VOutfitLightColor,'text'," + ref + ")";
    // The last member counts the commands that run and so reach the queue: {bad, good2, bad} gives
    // 1. The failing one moves through every position, since opening and closing the group must
    // not depend on the first or last command succeeding.
    const struct {
        const char* name;
        std::vector<std::string> commands;
        size_t pushed;
    } cases[] = {{"first fails", {bad, good1, good2}, 2},  {"middle fails", {good1, bad, good2}, 2},
                 {"last fails", {good1, good2, bad}, 2},   {"only one runs", {bad, good2, bad}, 1},
                 {"all fail", {bad, bad}, 0}};
    PageLog log(LOG_ERROR);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Run("setValue(VOutfitCharacterSpeed,7," + ref + ")"));
        std::vector<wxString> commands;
        for (const std::string& command : c.commands)
            commands.push_back(Utf8ToWxString(command));
        const std::vector<std::string> step = ExpectOneUndoStep([&] { RunCommandGroup(commands, u"step"); });
        EXPECT_EQ(step.size(), c.pushed);
        // With nothing pushed, the index below would be Count() itself, one past the last command,
        // and the undo would take back the speed command instead of a group.
        if (c.pushed == 0) continue;
        // The title sits on the first command of the group: with three commands queued and two of
        // them pushed here, that is index 1.
        EXPECT_EQ(Queue().GetCommand(Queue().Count() - int32_t(c.pushed))->GetDescription(), u"step");
        // A single undo has to take back the whole group and stop before the speed command. The
        // redo then puts the queue back at its end for the next case.
        ASSERT_TRUE(Queue().Undo());
        EXPECT_EQ(outfit.GetInt(XmlId::OutfitCharacterSpeed), 7);
        ASSERT_TRUE(Queue().Redo());
    }
}

// The box has four entries: 0 is "-", and 1, 2 and 3 stand for -1, 0 and 1, so the value is the
// index minus 2.
TEST_F(OutfitPage, LightPositionsShowAndWriteMinusOneZeroAndOne) {
    EditorOutfitProperties* page = Open(new EditorOutfitProperties);
    outfit.SetPath(XmlId::OutfitModel, u"models\\hero.dae", 0);
    outfit.SetInt(XmlId::OutfitLightColor, 0xFFFFFF, 0);
    // 0.5 is none of the three values the box can write, so x shows "-"; y at 1.0 shows entry 3.
    outfit.SetFloat(XmlId::OutfitLightPosX, 0.5f, 0);
    outfit.SetFloat(XmlId::OutfitLightPosY, 1.0f, 0);
    Select(outfit);
    ComboBox& x = *page->GetLightPosition(EditorOutfitProperties::kX);
    EXPECT_EQ(x.GetSelection(), 0);
    EXPECT_EQ(x.GetSelectedItem().text, "-");
    EXPECT_EQ(page->GetLightPosition(EditorOutfitProperties::kY)->GetSelection(), 3);
    const int32_t count = Queue().Count();
    // Entry 1 writes -1.0. Going back to "-" adds no command, so the count grows by one and the
    // last command and the stored value are still those of entry 1.
    x.Select(1);
    x.Select(0);
    EXPECT_EQ(Queue().Count(), count + 1) << "\"-\" writes nothing";
    EXPECT_EQ(History().back(), "setValue(VOutfitLightPosX,-1.0," + Ref(outfit) + ")");
    EXPECT_EQ(outfit.GetFloat(XmlId::OutfitLightPosX), -1.0f);
    EXPECT_EQ(ExpectOneUndoStep([&] { page->GetLightPosition(EditorOutfitProperties::kZ)->Select(2); }),
              std::vector<std::string>{"setValue(VOutfitLightPosZ,0.0," + Ref(outfit) + ")"});
}

TEST_F(OutfitPage, PickedModelsStoreTheTexturesTheToolLists) {
    EditorOutfitProperties* page = Open(new EditorOutfitProperties);
    Select(outfit);
    // The models go to the same outfit one after another, so each list has to replace the one
    // before it and not add to it.
    const struct {
        const char* source;
        const char* name;
    } models[] = {{"Collada/duck.dae", "duck.dae"}, {"X/test.x", "test.x"}, {"Collada/cube_triangulate.dae", "cube.dae"}};
    for (const auto& m : models) {
        SCOPED_TRACE(m.source);
        const std::string path = CopyModel(kModels + m.source, m.name);
        const std::vector<std::string> step =
            ExpectOneUndoStep([&] { ASSERT_TRUE(page->GetModel()->AcceptChosenFile(Utf8ToWxString(path))); });
        ASSERT_EQ(step.size(), 2u) << "the path and the textures";
        std::vector<std::string> expected;
        // The tool gives names relative to the model, and the page stores them relative to the
        // project with a backslash after the folder: "a.png" becomes "models\a.png".
        for (const std::string& name : ToolTextures(kModels + m.source))
            expected.push_back("models\\" + name);
        EXPECT_EQ(StoredTextures(), expected);
        // A model without textures still writes its list, as {}, so that those of the previous
        // model do not stay behind.
        if (expected.empty()) {
            EXPECT_EQ(step[1], "setValue(VOutfitModelTextures,{}," + Ref(outfit) + ")");
        }
    }
}

TEST_F(OutfitPage, AQuoteOrBackslashInATextureNameGivesAValidCommand) {
    EditorOutfitProperties* page = Open(new EditorOutfitProperties);
    Select(outfit);
    std::ifstream in(kModels + "X/test.x");
    // The braces make the default iterator, which marks the end of the stream, so the whole file
    // is read with its line ends.
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Without the C++ escapes this is ".\\test.png" in double quotes: the file itself doubles its
    // backslashes. The replacement does the same, which is why sub\\it's.png in the file is stored
    // with a single backslash.
    const std::string from = "\".\\\\test.png\"";
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), "\"sub\\\\it's.png\"");
    WriteBytes(project.Os("models/quote.x"), text);
    const std::vector<std::string> step =
        ExpectOneUndoStep([&] { ASSERT_TRUE(page->GetModel()->AcceptChosenFile(u"models/quote.x")); });
    ASSERT_EQ(step.size(), 2u);
    // The apostrophe would end a single-quoted Lua string early and a lone backslash would start
    // an escape. Parsing shows that the command is well formed, and the stored path below that its
    // value arrived unchanged.
    EXPECT_EQ(LuaParseError(step[1]), "");
    EXPECT_EQ(StoredTextures(), std::vector<std::string>{"models\\sub\\it's.png"});
}

TEST_F(OutfitPage, AClearedPathOrAnUnloadableModelClosesTheGroup) {
    EditorOutfitProperties* page = Open(new EditorOutfitProperties);
    Select(outfit);
    // Begins like a Collada file but is not complete XML, so the path can be picked while no
    // textures can be read from it.
    WriteBytes(project.Os("models/broken.dae"), "<COLLADA>not really");
    PageLog log(LOG_WARNING);
    ASSERT_TRUE(Run("setValue(VOutfitCharacterSpeed,7," + Ref(outfit) + ")"));
    // The order matters: the unloadable model leaves its path in the outfit, which gives the
    // second case something to clear.
    const struct {
        const char* name;
        std::function<void()> step;
    } cases[] = {{"unloadable", [&] { page->GetModel()->AcceptChosenFile(u"models/broken.dae"); }},
                 {"cleared", [&] { page->GetModel()->Clear(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> step = ExpectOneUndoStep(c.step);
        ASSERT_EQ(step.size(), 1u) << "the path only";
        EXPECT_EQ(Queue().GetOpenGroup(), nullptr);
        EXPECT_EQ(outfit.GetInt(XmlId::OutfitCharacterSpeed), 7) << "the undo stopped at its own step";
    }
}

TEST(ModelTextureReferences, OnlyFilesInsideTheProjectAreKept) {
    PageLog log(LOG_WARNING);
    // A colon anywhere: a stream of the file before it, or on NTFS the folder above.
    const TStringList names = {"a.png",
                               "..\\skins\\b.png",
                               "..\\..\\..\\secret.png",
                               "/etc/passwd",
                               "C:\\x.png",
                               "*0",
                               "sub/../c.png",
                               "..",
                               "\\..\\d.jpg",
                               "a:b.png",
                               "..::$INDEX_ALLOCATION\\..\\..\\e.png",
                               "sub\\x:",
                               // Bytes that are no UTF-8 before a "..": the climb would show only
                               // once they were dropped on the way to the file system.
                               "./\xed\xad\xad..\\..\\..\\f.png"};
    // The model lies two folders deep, so a name may climb twice. "..\skins\b.png" ends in
    // models\skins and is kept, while the three climbs of "..\..\..\secret.png" leave the project.
    const TStringList kept = ProjectTextureReferences(u"models\\hero\\hero.dae", names);
    std::vector<std::string> texts;
    for (const TUtf8String& path : kept)
        texts.push_back(path.ToStdString());
    // Kept names are joined to the model's folder as they are written: ".." is not resolved and
    // forward slashes stay.
    EXPECT_EQ(texts, (std::vector<std::string>{"models\\hero\\a.png", "models\\hero\\..\\skins\\b.png",
                                               "models\\hero\\sub/../c.png", "models\\hero\\.."}));
    // Thirteen names go in and four are kept, so each of the nine others is reported once.
    EXPECT_EQ(log.Count("is not a file inside the project"), 9);
}

// The fuzz step over inputs that hold what the fuzzer looks for: climbs, absolute names,
// embedded textures, quotes, backslashes, control bytes and long-bracket closers.
TEST(ModelTextureReferences, TheFuzzStepHoldsForCraftedLists) {
    // The array is taken by reference, so sizeof knows its full length and the zero bytes inside
    // survive; a string built from a plain pointer would end at the first. The minus one drops the
    // closing zero.
    const auto bytes = [](const auto& text) { return std::string(text, sizeof text - 1); };
    const std::string inputs[] = {
        bytes("a.png\0..\\..\\..\\x.png\0/abs\0*3\0it's\\b.png"),
        bytes("\n\r\t\x01\x7f]]\0sub/../../../../up\0..\0.\0"),
        bytes("\0\0\0"),
        bytes("\xff\xfe\xc3(\0C:x\0\\\\server\\share"),
        bytes("models/../../y.png"),
        bytes(".//\xed\xad\xad..//../..\0./\xad\xad,"),
    };
    // The size goes along with the data, since the inputs hold zero bytes and cannot be measured
    // by their first one.
    for (const std::string& input : inputs)
        FuzzTextureReferences(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

} // namespace
