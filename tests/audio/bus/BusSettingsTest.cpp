// The settings text: defaults, round trips per kind, number form and the quote exchange.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include <rapidjson/document.h>

#include "audio/bus/AudioEffect.h"
#include "audio/bus/AudioSourceBus.h"
#include "audio/bus/BusFactory.h"
#include "audio/bus/GeneratorBus.h"
#include "audio/bus/MixBus.h"
#include "audio/bus/RandomBus.h"
#include "audio/bus/SwitchBus.h"
#include "audio/bus/SyncBus.h"
#include "tests/platform/DeepJson.h"

namespace {

// Checks the settings text in both directions: text is parsed into a bus, or a bus is filled by
// hand and written, and the results are compared field by field or as whole strings. FromText
// passes an empty list of linked objects, so these tests need no project. Bus settings use single
// quotes, which is why names containing an apostrophe need an exchange, while effects and mixers
// write plain JSON. Whole-string expectations fix key order and number form, so a change in the
// writer shows up here first.
std::unique_ptr<soundengine::AudioBus> FromText(const std::string& text) {
    return soundengine::CreateBusFromText(text, {}, nullptr);
}

// The linked objects collected while writing are dropped; callers compare the text alone.
std::string ToText(const soundengine::AudioBus& bus) {
    std::string text;
    soundengine::LinkedObjects linked;
    SettingsToText(bus, text, linked);
    return text;
}

// Python's shortest repr of a float widened to double: the writer's number form.
std::string PythonRepr(const char* expression) {
    // The expression ends up inside double quotes on a shell command line, so it may contain
    // single quotes but no double quotes.
    const std::string command = std::string("python3 -c \"import struct; print(repr(") + expression + "))\"";
    FILE* pipe = popen(command.c_str(), "r");
    // Zero-filled so that a failed start of the interpreter gives an empty string, which the
    // caller's comparison then reports.
    char line[64] = {};
    if (pipe) {
        if (!fgets(line, sizeof line, pipe)) line[0] = 0;
        pclose(pipe);
    }
    // Python's print ends the line with a newline, which has to go before the result can be
    // compared.
    std::string out(line);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

TEST(BusSettingsTest, DefaultTextsGiveConstructorDefaults) {
    for (int32_t kind : {soundengine::kMixBus, soundengine::kRandomBus, soundengine::kSoundBus,
                         soundengine::kSyncBus, soundengine::kSwitchBus, soundengine::kGeneratorBus}) {
        // The mixer kind is left out of this loop because its default text is empty, as the last
        // check shows.
        std::unique_ptr<soundengine::AudioBus> bus = FromText(soundengine::DefaultBusText(kind));
        ASSERT_TRUE(bus) << kind;
        EXPECT_EQ(bus->kind, kind);
        EXPECT_EQ(bus->volume, 0);
        EXPECT_EQ(bus->pan, 0);
        EXPECT_EQ(bus->pitch, 0);
        EXPECT_EQ(bus->lpf, 0);
        EXPECT_EQ(bus->hpf, 0);
        EXPECT_EQ(bus->loops, 0);
        EXPECT_FALSE(bus->looping);
        EXPECT_EQ(bus->sampleRate, 1) << kind;
    }
    auto random = FromText(soundengine::DefaultBusText(soundengine::kRandomBus));
    // The cast is unchecked and relies on the loop above having built this kind from the same
    // text.
    const auto& r = static_cast<soundengine::RandomBus&>(*random);
    EXPECT_TRUE(r.random);
    EXPECT_EQ(r.continuousType, 1);
    EXPECT_EQ(r.continuousDelay, 1.0);
    EXPECT_EQ(r.initialDelay, 1.0);
    // Wrapping the result in std::string compares the characters rather than two pointers.
    EXPECT_EQ(std::string(soundengine::DefaultBusText(soundengine::kMixerBus)), "");
}

TEST(BusSettingsTest, UnknownTypesAndBadTextBuildNothing) {
    // The cases cover empty and cut-off text, a root that is no array, an empty array, and a type
    // that is unknown, not a string or absent. The last one nests a million brackets, which must
    // be refused without exhausting the stack; the failure message shows just the first 40
    // characters of it.
    for (const std::string& text : std::vector<std::string>{"", "[", "{}", "[]", "[{'type':'nope'}]", "[{'type':3}]", "[{}]",
                                   "[{'type':'nope'},{'type':'mix'}]", "[{'type':'mix','v':" + MillionOpenBrackets()})
        EXPECT_FALSE(FromText(text)) << text.substr(0, 40);
}

TEST(BusSettingsTest, NumbersUseTheShortestDoubleForm) {
    soundengine::MixBus bus;
    // 0.1 has no exact float, so widening it to double gives 0.10000000149011612, and the writer
    // has to print that rather than 0.1.
    bus.volume = 0.1f;
    const std::string text = ToText(bus);
    // Packing as 'f' rounds 0.1 to a float and unpacking widens it again. Both numbers come back
    // as one tuple, so a single interpreter start is enough.
    const std::string both = PythonRepr("(struct.unpack('f', struct.pack('f', 0.1))[0], 0.0)");
    ASSERT_EQ(both, "(0.10000000149011612, 0.0)");
    // The comma is at index 20, so 19 characters from index 1 give the number without the opening
    // parenthesis.
    const std::string tenth = both.substr(1, both.find(',') - 1);
    const std::string zero = both.substr(both.find(' ') + 1, 3);
    EXPECT_NE(text.find("'volume':" + tenth), std::string::npos) << text;
    EXPECT_NE(text.find("'pan':" + zero + ","), std::string::npos) << text;
    EXPECT_EQ(text, "[{'type':'mix','blendtracks':[],'auto':[],'volume':0.10000000149011612,'pan':0.0,"
                    "'pitch':0.0,'hpf':0.0,'lpf':0.0,'loops':0,'looping':false}]");
}

TEST(BusSettingsTest, VolumeAloneLeavesLoopsAlone) {
    auto bus = FromText("[{'type':'sound','volume':-6.0}]");
    ASSERT_TRUE(bus);
    EXPECT_EQ(bus->volume, -6.0f);
    EXPECT_EQ(bus->loops, 0);
    EXPECT_FALSE(bus->looping);
    // Without "volume" no common key is read.
    auto quiet = FromText("[{'type':'mix','pan':0.5,'loops':3,'looping':true}]");
    EXPECT_EQ(quiet->pan, 0);
    EXPECT_EQ(quiet->loops, 0);
}

TEST(BusSettingsTest, EveryKindRoundTrips) {
    std::vector<std::unique_ptr<soundengine::AudioBus>> buses;
    auto mix = std::make_unique<soundengine::MixBus>();
    // The region names child 1 although this bus has no children; the track is written and read
    // here but not applied.
    mix->blendTracks.push_back({0, 0, 1, {}, {{1, 0.2f, 0.4f, true, false, 0.25f, 0.5f}}});
    mix->automations.push_back({0, 1, {}, 2, 3, {0.5f, 1.0f}, {0.0f, 1.0f}});
    buses.push_back(std::move(mix));
    auto random = std::make_unique<soundengine::RandomBus>();
    // These values differ from the defaults, such as random being true and continuousType 1, so a
    // key lost on the way changes the second text.
    random->random = false;
    random->continuous = true;
    random->continuousType = 2;
    random->delayJitter = 0.25;
    random->pitchRandomization = 2;
    random->volumeRandomization = 6;
    random->dontRepeat = 1;
    buses.push_back(std::move(random));
    auto sw = std::make_unique<soundengine::SwitchBus>();
    sw->continuous = sw->crossfade = sw->playOnce = true;
    sw->crossfadeLength = 250;
    buses.push_back(std::move(sw));
    auto sync = std::make_unique<soundengine::SyncBus>();
    sync->tracks.push_back({1.5, 4.0, 0.25, 2, 0});
    soundengine::SyncMarker marker;
    // Tempo and both measure fields need usable values, since the reader drops a tempo marker
    // without them.
    marker.type = soundengine::kTempoMarker;
    marker.tempo = 120;
    marker.beatsPerMeasure = 4;
    marker.noteValue = 4;
    marker.name = "it's";
    sync->markers.push_back(marker);
    buses.push_back(std::move(sync));
    auto gen = std::make_unique<soundengine::GeneratorBus>();
    gen->className = "Noise";
    buses.push_back(std::move(gen));
    for (auto& bus : buses) {
        // -3.5 and 0.25 are exact in binary, so the comparisons after the round trip can be exact.
        bus->volume = -3.5f;
        bus->pan = 0.25f;
        bus->pitch = 2;
        bus->lpf = 10;
        bus->hpf = 20;
        bus->loops = 2;
        bus->looping = true;
        const std::string text = ToText(*bus);
        auto back = FromText(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->kind, bus->kind);
        if (bus->kind != soundengine::kSwitchBus) {
            // Writing the parsed bus again compares all written fields at once, including those
            // without a check of their own.
            EXPECT_EQ(ToText(*back), text);
            EXPECT_EQ(back->volume, -3.5f) << text;
            EXPECT_EQ(back->loops, 2);
            EXPECT_TRUE(back->looping);
        } else {
            // Written for a switch bus but not read back.
            EXPECT_EQ(back->volume, 0);
            EXPECT_EQ(static_cast<soundengine::SwitchBus&>(*back).crossfadeLength, 250);
            EXPECT_TRUE(static_cast<soundengine::SwitchBus&>(*back).playOnce);
        }
    }
    // Position 3 is the sync bus. Its apostrophe would end a single-quoted string early, so the
    // text carries a backquote, and reading turns it back.
    EXPECT_NE(ToText(*buses[3]).find("'n':'it`s'"), std::string::npos);
    auto syncBack = FromText(ToText(*buses[3]));
    EXPECT_EQ(static_cast<soundengine::SyncBus&>(*syncBack).markers.at(0).name, "it's");
}

TEST(BusSettingsTest, SourcePathsKeepOrDropThePrefix) {
    const struct {
        const char* text;
        // Four backslashes in the C++ literal are two in the text, which JSON decodes to one.
        const char* path;
    } cases[] = {
        {"[{'type':'sound','src':'qelpath:music\\\\a.ogg'}]", "music\\a.ogg"},
        {"[{'type':'sound','src':'qelpath:'}]", ""},
        {"[{'type':'sound','src':'plain.wav'}]", "plain.wav"},
        {"[{'type':'sound'}]", ""},
    };
    for (const auto& c : cases) {
        auto bus = FromText(c.text);
        ASSERT_TRUE(bus) << c.text;
        EXPECT_EQ(static_cast<soundengine::AudioSourceBus&>(*bus).path, c.path) << c.text;
    }
    soundengine::AudioSourceBus bus;
    // The path is held without the prefix, and the writer adds it.
    bus.path = "x.wav";
    EXPECT_NE(ToText(bus).find("'src':'qelpath:x.wav'"), std::string::npos);
}

TEST(BusSettingsTest, RandomBusOptionalGroups) {
    // The flags are given as 0 and 1 instead of false and true, and both forms must be accepted.
    auto bus = FromText("[{'type':'random','random':0,'continuous':1,'ctype':3,'cdelay':2.5,'delay':0.5}]");
    const auto& r = static_cast<soundengine::RandomBus&>(*bus);
    EXPECT_FALSE(r.random);
    EXPECT_TRUE(r.continuous);
    EXPECT_EQ(r.continuousType, 3);
    EXPECT_EQ(r.continuousDelay, 2.5);
    EXPECT_EQ(r.initialDelay, 0.5);
    EXPECT_EQ(r.delayJitter, 0);
    EXPECT_EQ(r.pitchRandomization, 0);
    EXPECT_EQ(r.dontRepeat, 0);
}

TEST(BusSettingsTest, InvalidTempoMarkersAreRefused) {
    // Each of the first three markers breaks one rule: tempo 0, bar -1, beat 0. They are dropped
    // one by one, and the bus is still built with the fourth.
    auto bus = FromText("[{'type':'sync','tracks':[],'markers':["
                        "{'typ':3,'tem':0,'bar':4,'beat':4,'p':0.0},{'typ':3,'tem':120,'bar':-1,'beat':4,'p':1.0},"
                        "{'typ':3,'tem':120,'bar':4,'beat':0,'p':2.0},{'typ':3,'tem':120,'bar':4,'beat':4,'p':3.0}]}]");
    ASSERT_TRUE(bus);
    const auto& markers = static_cast<soundengine::SyncBus&>(*bus).markers;
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].position, 3.0);
}

TEST(BusSettingsTest, EffectsAndMixersWritePlainJson) {
    rapidjson::Document document;
    // The key "58" appears twice and "x" is no number, to pin down how odd keys are read.
    document.Parse(R"({"type":"effect","effect":9,"settings":{"58":2.0,"58":3.0,"x":1.0}})");
    std::unique_ptr<soundengine::AudioMixer> node = soundengine::CreateMixer(document, {}, nullptr);
    auto* effect = dynamic_cast<soundengine::AudioEffect*>(node.get());
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->effectKind, 9);
    // With a duplicate key the first entry wins, so 2.0 is found and not 3.0.
    EXPECT_EQ(effect->FindParameter(58, 1.0), 2.0);
    EXPECT_EQ(effect->FindParameter(0, -1.0), 1.0); // a malformed name reads as key 0
    EXPECT_EQ(effect->FindParameter(57, -1.0), -1.0);
    std::string text;
    soundengine::LinkedObjects linked;
    effect->SaveSettings(text, linked);
    // Duplicates are written back in their order, and the object read bare comes out wrapped in an
    // array.
    EXPECT_EQ(text, R"([{"type":"effect","effect":9,"settings":{"58":2.0,"58":3.0,"0":1.0}}])");

    soundengine::AudioMixer mixer;
    mixer.volume = -6;
    mixer.sends.push_back({});
    // The string still holds the effect's text; the expected result shows that saving replaces it
    // rather than appending.
    mixer.SaveSettings(text, linked);
    EXPECT_EQ(text, R"([{"type":"mixer","volume":-6.0,"pan":0.0,"pitch":0.0,"lpf":0.0,"hpf":0.0,"auto":[],)"
                    R"("send":[{"sx":-1,"send":1.0,"scale":1.0}]}])");
}

} // namespace
