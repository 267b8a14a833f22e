// The knob panel of an effect bus: which knobs each effect type shows, with what values and
// ranges; what a new type leaves in the stored parameters; a knob turn stored as one undo
// step and applied at once to the effect a preview plays through; the reverb presets, checked
// against the published preset records by field name.
#include <AL/efx-presets.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "audio/al/AudioLayer.h"
#include "audio/bus/AudioBus.h"
#include "audio/bus/AudioEffect.h"
#include "audio/bus/BusFactory.h"
#include "audio/bus/MixerRegistry.h"
#include "audio/sound/ContainerVoices.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/audio/AudioBusPage.h"
#include "editor/audio/AudioBusPageState.h"
#include "editor/audio/AudioMixerWorkspace.h"
#include "editor/audio/EffectParameters.h"
#include "editor/audio/Knob.h"
#include "editor/audio/ReverbPresetTable.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjectTree.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/Container.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "platform/Event.h"
#include "platform/TMutex.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

using namespace soundengine;

namespace {

using Parameters = std::vector<std::pair<int32_t, float>>;

// Reading is not free of side effects: a number that is missing is appended with the given
// default, so a parameter list also records the order in which its numbers were first read. The
// panel tests below rely on that to check knob order. A number that occurs twice, as 4 does here,
// reads as its first pair (2.0, not 3.0), while a write changes both pairs to 5.0.
TEST(EffectParameters, ReadingAddsTheDefaultWritingUpdatesEveryPairOfTheNumber) {
    EXPECT_EQ(GetEffectParameter(nullptr, 3, 0.5f), 0.5f) << "no effect: the default";
    SetEffectParameter(nullptr, 3, 1.0f);
    AudioEffect effect;
    effect.parameters = {{4, 2.0f}, {7, 0.1f}, {4, 3.0f}};
    EXPECT_EQ(GetEffectParameter(&effect, 4, 9.0f), 2.0f) << "the first pair of the number";
    EXPECT_EQ(GetEffectParameter(&effect, 12, 0.25f), 0.25f);
    EXPECT_EQ(effect.parameters, (Parameters{{4, 2.0f}, {7, 0.1f}, {4, 3.0f}, {12, 0.25f}})) << "a missing one is added";
    SetEffectParameter(&effect, 4, 5.0f);
    SetEffectParameter(&effect, 30, 0.5f);
    EXPECT_EQ(effect.parameters, (Parameters{{4, 5.0f}, {7, 0.1f}, {4, 5.0f}, {12, 0.25f}, {30, 0.5f}}));
}

// A snapshot of borrowed pointers into the panel's component tree. A reload replaces the knobs, so
// tests call Panel() again after each change that rebuilds the panel instead of reusing an earlier
// snapshot.
struct Shown {
    std::vector<Knob*> knobs;
    std::vector<std::string> headings;
};

// Walks the tree depth first and visits a component before its children, so knobs and headings
// come out in the order of the child lists. The checks are independent ifs, not an else chain, so
// that a component matching one of them is still searched for children.
void Collect(Component& component, Shown& shown) {
    if (auto* knob = dynamic_cast<Knob*>(&component)) shown.knobs.push_back(knob);
    if (auto* label = dynamic_cast<Label*>(&component)) shown.headings.push_back(label->GetText());
    if (auto* container = dynamic_cast<Container*>(&component))
        for (Component* child : container->GetChildren())
            Collect(*child, shown);
}

class EffectPanel : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        effect = game.CreateObject(TableId::AudioBusses, game.GetGameObject(), XmlId::GameAudioMixLinks, false);
        effect.SetInt(XmlId::AudioBusType, kEffectBus, TQuelvarineObject::kStoreAndNotify);
        effect.SetName(TUtf8String("Hall"));
    }
    // The workspace goes first, while the voices, mixers and game objects it was opened on still
    // exist. Voices go before the registry because a voice can be routed through a mixer.
    void TearDown() override {
        view.reset();
        DeleteContainerVoices();
        ClearMixerRegistry();
        EditorCommandTest::TearDown();
    }
    // The settings are stored before the workspace exists, so selecting the bus loads them into
    // the page. Calling this again builds the new workspace before the old one is destroyed, and
    // knobs collected from the old one are then gone. A failed ASSERT leaves only this helper, not
    // the calling test.
    void Open(const std::string& settings) {
        effect.SetString(XmlId::AudioBusSettings, TUtf8String(settings.c_str()), TQuelvarineObject::kStoreAndNotify);
        view = std::make_unique<AudioMixerWorkspace>(WorkspaceHooks());
        ASSERT_TRUE(view->busses->GetTree()->SelectObject(effect));
        FlushLinkNotifications();
    }
    // A reverb without parameters would take its first preset: one pan value keeps the
    // knobs at their defaults.
    static std::string Settings(int32_t type) {
        // Number 15 is a pan component that has no knob, so it makes the list non-empty without
        // changing a value the panel shows. Type 1 gives
        // [{'type':'effect','effect':1,'settings':{'15':0.0}}], type 4 only
        // [{'type':'effect','effect':4}].
        const char* parameters = type == 0 || type == 1 ? ",'settings':{'15':0.0}" : "";
        return "[{'type':'effect','effect':" + std::to_string(type) + parameters + "}]";
    }
    Shown Panel() const {
        Shown shown;
        Collect(*view->page->effectArea, shown);
        return shown;
    }
    // The effect object the open page itself works on, including defaults added by reading knobs.
    // Stored() instead shows what the bus object holds. The reference cast throws if the selected
    // bus did not produce an effect.
    AudioEffect& Runtime() const {
        return dynamic_cast<AudioEffect&>(*view->GetPageState().mixerRuntime);
    }
    // Builds a fresh effect from the bus object's settings, so nothing the page holds only in
    // memory can show up here. The list is returned by value because the built mixer is destroyed
    // on return.
    Parameters Stored() const {
        const std::unique_ptr<AudioMixer> stored = BuildMixer(effect);
        return dynamic_cast<const AudioEffect&>(*stored).parameters;
    }
    // The knob's value at the top of its sweep is half way; a press there and a release.
    static void Turn(Knob& knob) {
        struct Press : Event {
            Press(uint32_t type) : Event(type) {
                x = 20;
                y = 0;
                left = type == kEventLeftDown;
            }
        };
        // HandleEvent takes a pointer to a changeable event, and the elements of an initializer
        // list are const, hence the loop over copies. The flush afterwards delivers the pending
        // notifications, so callers see the state after the turn.
        for (Press press : {Press(kEventLeftDown), Press(kEventLeftUp)})
            knob.HandleEvent(&press);
        FlushLinkNotifications();
    }

    TQelObjRef effect;
    std::unique_ptr<AudioMixerWorkspace> view;
};

// Keeps order and duplicates, since the tests compare the sequence of the numbers and not only
// which ones are present.
std::vector<int32_t> Numbers(const Parameters& parameters) {
    std::vector<int32_t> numbers;
    for (const auto& [number, value] : parameters)
        numbers.push_back(number);
    return numbers;
}

} // namespace

// The numbers of each row stand in panel order, which differs from numeric order for type 1: 13
// follows 3 and 14 follows 5. The comparison works because the page reads its knobs one after
// another from a list that starts empty, or with the single pan value for the two reverbs.
TEST_F(EffectPanel, EachTypeShowsItsKnobsAtTheirDefaultsWithTheirRanges) {
    struct Row {
        int32_t type;
        std::vector<int32_t> numbers;
        std::vector<std::string> headings;
    };
    const std::vector<std::string> reverbHeadings = {"Reflections", "LateReverb"};
    const Row rows[] = {
        {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, reverbHeadings},
        {1, {0, 1, 2, 3, 13, 4, 5, 14, 6, 7, 8, 9, 21, 22, 23, 24, 10, 25, 26, 11, 12},
         {"Reflections", "LateReverb", "Echo", "Modulation"}},
        {2, {28, 29, 30, 31, 32}, {}},
        {3, {33, 34, 35, 36, 37}, {}},
        {4, {38, 39, 40, 41, 42}, {}},
        {5, {43, 44, 45, 46, 47, 48}, {}},
        {6, {49, 50, 51}, {}},
        {7, {52, 53, 54, 55}, {}},
        {8, {}, {}},
        {9, {56, 57, 58, 59, 60, 61, 62, 63, 64, 65}, {}},
    };
    for (const Row& row : rows) {
        Open(Settings(row.type));
        const Shown shown = Panel();
        std::vector<std::string> headings;
        for (const std::string& key : row.headings)
            headings.push_back(GetLanguageText(key.c_str()));
        EXPECT_EQ(shown.headings, headings) << "type " << row.type;
        std::vector<int32_t> numbers = Numbers(Runtime().parameters);
        // For type 0 the list reads 15, 0, 1, 2 and so on. The pan value was there before any knob
        // was read, so it is at the front.
        if (row.type <= 1) numbers.erase(numbers.begin()); // the stored pan value
        EXPECT_EQ(numbers, row.numbers) << "reading each knob adds its default, in panel order";
        // Fatal, because the loop below indexes the row's numbers with the knob's position.
        ASSERT_EQ(shown.knobs.size(), row.numbers.size()) << "type " << row.type;
        for (size_t i = 0; i < shown.knobs.size(); ++i) {
            const Knob& knob = *shown.knobs[i];
            EXPECT_EQ(knob.value, double(GetEffectParameter(&Runtime(), row.numbers[i], -1)));
            EXPECT_LT(knob.minimum, knob.maximum) << knob.caption;
            EXPECT_TRUE(knob.value >= knob.minimum && knob.value <= knob.maximum) << knob.caption;
        }
    }
}

// The index is the knob's place in the panel, not its parameter number. In type 1, index 12 is
// number 21 (echo time) and index 15 is number 24 (modulation depth). A caption alone would not do
// as a key, since "Time" and "Delay" occur in several places.
TEST_F(EffectPanel, KnobsCarryTheirCaptionsDefaultsAndRanges) {
    struct Row {
        int32_t type;
        size_t index;
        const char* caption;
        float value, minimum, maximum;
    };
    const Row rows[] = {
        {0, 0, "Density", 1.0f, 0.0f, 1.0f},         {0, 4, "Time", 1.49f, 0.1f, 20.0f},
        {0, 6, "Gain", 0.05f, 0.0f, 3.16f},          {0, 9, "Delay", 0.011f, 0.0f, 0.1f},
        {0, 10, "AirAbsorptionGainHF", 0.994f, 0.892f, 1.0f},
        {0, 12, "HFLimit", 0.0f, 0.0f, 1.0f},        {1, 12, "Time", 0.25f, 0.075f, 0.25f},
        {1, 15, "Depth", 0.0f, 0.0f, 1.0f},          {1, 17, "HFRef", 5000, 1000, 20000},
        {2, 0, "Phase", 90, -180, 180},              {2, 4, "Delay", 0.016f, 0.0f, 0.016f},
        {3, 2, "LPCutoff", 8000, 80, 24000},         {4, 4, "Spread", -1.0f, -1.0f, 1.0f},
        {5, 5, "Delay", 0.002f, 0.0f, 0.004f},       {6, 0, "Freq", 440, 0, 8000},
        {7, 3, "PeakGain", 11.22f, 0.00003f, 31621}, {9, 9, "HighCutoff", 6000, 4000, 16000},
    };
    for (const Row& row : rows) {
        Open(Settings(row.type));
        const Shown shown = Panel();
        ASSERT_LT(row.index, shown.knobs.size());
        const Knob& knob = *shown.knobs[row.index];
        EXPECT_EQ(knob.caption, GetLanguageText(row.caption)) << row.type << "/" << row.index;
        // The expected value goes through float first. A knob's double comes from a stored float,
        // and 1.49f widened to double is not equal to the double 1.49.
        EXPECT_EQ(knob.value, double(row.value)) << row.caption;
        EXPECT_EQ(knob.minimum, double(row.minimum)) << row.caption;
        EXPECT_EQ(knob.maximum, double(row.maximum)) << row.caption;
    }
}

// The stored numbers 4 and 2 keep their places at the front, though the panel reads 0 first. The
// eleven missing ones follow in panel order. Value 30 lies above the maximum of 20 for this knob
// and must survive loading, or opening a bus would alter its sound.
TEST_F(EffectPanel, StoredValuesAreShownAsTheyAreAndReadingStoresNothing) {
    Open("[{'type':'effect','effect':0,'settings':{'4':30.0,'2':0.5}}]");
    const int32_t history = Queue().GetCurrentIndex();
    const Shown shown = Panel();
    EXPECT_EQ(shown.knobs[4]->value, 30.0) << "outside the knob's range, shown unclamped";
    EXPECT_EQ(shown.knobs[2]->value, 0.5);
    EXPECT_EQ(Numbers(Runtime().parameters), (std::vector<int32_t>{4, 2, 0, 1, 3, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(Queue().GetCurrentIndex(), history) << "loading writes nothing";
}

// Opening the chorus panel puts five defaults into the runtime effect, but not yet into the stored
// settings. The first knob turn then stores the whole runtime list, so all five numbers arrive
// together although one knob moved. Neither 1 nor 15 of the former reverb may be among them.
TEST_F(EffectPanel, ReverbToChorusStoresExactlyTheFiveChorusParametersAfterTheNextChange) {
    Open("[{'type':'effect','effect':0,'settings':{'1':0.5,'15':0.2}}]");
    view->page->effectType->Select(2);
    FlushLinkNotifications();
    EXPECT_TRUE(Stored().empty()) << "the new type is stored without parameters";
    // Collected after the flush, since the type change has replaced the reverb's knobs.
    Shown shown = Panel();
    std::vector<double> values;
    for (const Knob* knob : shown.knobs)
        values.push_back(knob->value);
    EXPECT_EQ(values, (std::vector<double>{90, 1.1f, 0.1f, 0.25f, 0.016f}));
    // Index 1 is number 29. The turn ends at the top of the sweep, half way through the range,
    // which is where the expected 5.0 comes from.
    Turn(*shown.knobs[1]);
    EXPECT_EQ(Numbers(Stored()), (std::vector<int32_t>{28, 29, 30, 31, 32}));
    EXPECT_NEAR(Stored()[1].second, 5.0, 0.01) << "the turned rate";
}

TEST_F(EffectPanel, ACompressorShowsNoKnobsAndKeepsNoParameters) {
    Open(Settings(0));
    view->page->effectType->Select(8);
    FlushLinkNotifications();
    EXPECT_TRUE(view->page->effectType->IsVisible());
    EXPECT_TRUE(Panel().knobs.empty());
    EXPECT_TRUE(Stored().empty());
    // With no parameters to look at, the type itself is checked in the settings text. The page
    // writes it with double quotes, while the tests pass their settings with single ones.
    EXPECT_NE(effect.GetUtf8String(XmlId::AudioBusSettings).ToStdString().find("\"effect\":8"), std::string::npos);
}

TEST_F(EffectPanel, AKnobTurnIsOneUndoStep) {
    Open("[{'type':'effect','effect':4,'settings':{'40':0.25}}]");
    const std::string before = effect.GetUtf8String(XmlId::AudioBusSettings).ToStdString();
    const int32_t history = Queue().GetCurrentIndex();
    // Index 2 of type 4 is parameter 40, the one stored above as 0.25. The reference is good only
    // until the panel reloads, so the check after the undo collects the knobs again.
    Knob& damping = *Panel().knobs[2];
    struct Step : Event {
        Step(uint32_t type, float atX, float atY) : Event(type) {
            x = atX;
            y = atY;
            left = type != kEventLeftUp;
        }
    };
    // A full drag with two moves, where the button stays down until the release. Storing on each
    // move would leave more than the two commands expected below. The drag ends at the top of the
    // sweep, so a range of 0 to 0.99 gives 0.495.
    for (Step step : {Step(kEventLeftDown, 0, 20), Step(kEventMouseMove, 10, 0), Step(kEventMouseMove, 20, 0),
                      Step(kEventLeftUp, 20, 0)})
        damping.HandleEvent(&step);
    FlushLinkNotifications();
    EXPECT_EQ(Queue().GetCurrentIndex(), history + 2) << "one settings and one linked-objects command";
    const Parameters stored = Stored();
    // Searched by number, because a stored parameter keeps its place in the list and the position
    // need not match the knob's index.
    const auto turned = std::find_if(stored.begin(), stored.end(), [](const auto& pair) { return pair.first == 40; });
    ASSERT_NE(turned, stored.end());
    EXPECT_NEAR(turned->second, 0.495, 0.01);
    // A single Undo must take back both commands, and the settings text has to match the earlier
    // one character for character.
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(effect.GetUtf8String(XmlId::AudioBusSettings).ToStdString(), before);
    EXPECT_EQ(Panel().knobs[2]->value, 0.25f) << "the undo reloads the panel";
}

TEST_F(EffectPanel, ATurnWhilePreviewingChangesThePlayingEffectAtOnce) {
    const TQelObjRef bell = game.CreateObject(TableId::AudioBusses, game.GetGameObject(), XmlId::GameAudioContainerLinks, false);
    bell.SetInt(XmlId::AudioBusType, kSoundBus, TQuelvarineObject::kStoreAndNotify);
    bell.SetName(TUtf8String("Bell"));
    bell.SetString(XmlId::AudioBusSettings,
                   TUtf8String("[{'type':'sound','src':'qelpath:/usr/share/sounds/alsa/Front_Center.wav'}]"),
                   TQuelvarineObject::kStoreAndNotify);
    Open(Settings(4));
    // An effect bus has no sound of its own. Selecting the bell first makes it the sound that Play
    // sends through the effect, so the order of these two selections matters.
    ASSERT_TRUE(view->busses->GetTree()->SelectObject(bell));
    ASSERT_TRUE(view->busses->GetTree()->SelectObject(effect));
    FlushLinkNotifications();
    view->page->playButton->clickCallbacks.front()();
    {
        // The voice list is shared with the audio side and is read only under its lock. The block
        // releases the lock before the knob is moved.
        TMutexLock lock(ContainerVoicesLock());
        ASSERT_EQ(ContainerVoices().size(), 1u) << "the effect plays the last sound through itself";
    }
    Knob& damping = *Panel().knobs[2];
    // Calls the listeners directly with a new value, without a mouse release, so the check covers
    // the change during a turn and not the storing at its end. Iterating over a copy keeps the
    // loop valid if a listener alters the list.
    for (auto& listener : std::vector(damping.listeners))
        listener(0.75);
    // Asks OpenAL for the value its effect object holds, so a change that only reached the
    // parameter list would fail. Starting at 0 means a read that delivers nothing cannot pass as
    // 0.75.
    ALfloat applied = 0;
    // Damping is the echo's third parameter.
    alGetEffectf(Runtime().effectHandle, 3, &applied);
    EXPECT_FLOAT_EQ(applied, 0.75f);
}

namespace {

// The published record's fields by name, each with the parameter number a preset sets.
using Oracle = EFXEAXREVERBPROPERTIES;
// The 27 entries follow the field order of the record, not the numbers, and two tests compare that
// order with the stored list. Each pan vector is split into three numbers, 15 to 17 and 18 to 20,
// which are the six without a knob. Lambdas without captures convert to the plain function
// pointers used here.
const std::pair<int32_t, float (*)(const Oracle&)> kPresetFields[] = {
    {0, [](const Oracle& o) { return o.flDensity; }},
    {1, [](const Oracle& o) { return o.flDiffusion; }},
    {2, [](const Oracle& o) { return o.flGain; }},
    {3, [](const Oracle& o) { return o.flGainHF; }},
    {13, [](const Oracle& o) { return o.flGainLF; }},
    {4, [](const Oracle& o) { return o.flDecayTime; }},
    {5, [](const Oracle& o) { return o.flDecayHFRatio; }},
    {14, [](const Oracle& o) { return o.flDecayLFRatio; }},
    {6, [](const Oracle& o) { return o.flReflectionsGain; }},
    {7, [](const Oracle& o) { return o.flReflectionsDelay; }},
    {15, [](const Oracle& o) { return o.flReflectionsPan[0]; }},
    {16, [](const Oracle& o) { return o.flReflectionsPan[1]; }},
    {17, [](const Oracle& o) { return o.flReflectionsPan[2]; }},
    {8, [](const Oracle& o) { return o.flLateReverbGain; }},
    {9, [](const Oracle& o) { return o.flLateReverbDelay; }},
    {18, [](const Oracle& o) { return o.flLateReverbPan[0]; }},
    {19, [](const Oracle& o) { return o.flLateReverbPan[1]; }},
    {20, [](const Oracle& o) { return o.flLateReverbPan[2]; }},
    {21, [](const Oracle& o) { return o.flEchoTime; }},
    {22, [](const Oracle& o) { return o.flEchoDepth; }},
    {23, [](const Oracle& o) { return o.flModulationTime; }},
    {24, [](const Oracle& o) { return o.flModulationDepth; }},
    {10, [](const Oracle& o) { return o.flAirAbsorptionGainHF; }},
    {25, [](const Oracle& o) { return o.flHFReference; }},
    {26, [](const Oracle& o) { return o.flLFReference; }},
    {11, [](const Oracle& o) { return o.flRoomRolloffFactor; }},
    {12, [](const Oracle& o) { return float(o.iDecayHFLimit); }},
};

// An unknown name yields the size of the table, 113, an index for which ApplyReverbPreset sets
// nothing.
int32_t PresetIndex(const std::string& name) {
    const std::vector<std::string>& names = GetReverbPresetTable().names;
    return int32_t(std::find(names.begin(), names.end(), name) - names.begin());
}

} // namespace

TEST(ReverbPresets, TheTableListsThePublishedPresetsInOrderAndAPresetSetsEachFieldByNumber) {
    const ReverbPresetTable& table = GetReverbPresetTable();
    ASSERT_EQ(table.names.size(), 113u);
    ASSERT_EQ(table.properties.size(), 113u);
    EXPECT_EQ(std::vector(table.names.begin(), table.names.begin() + 3),
              (std::vector<std::string>{"GENERIC", "PADDEDCELL", "ROOM"}));
    EXPECT_EQ(std::vector(table.names.end() - 4, table.names.end()),
              (std::vector<std::string>{"CITY_ABANDONED", "DUSTYROOM", "CHAPEL", "SMALLWATERROOM"}));
    EXPECT_LT(PresetIndex("CASTLE_SMALLROOM"), PresetIndex("CITY_ABANDONED"));
    EXPECT_EQ(&GetReverbPresetTable(), &table) << "filled once";
    // The expected records come from the macros of the OpenAL header, so the table is compared
    // with an independent source. The four samples include the first and the last entry, where a
    // shifted table would show.
    const std::pair<const char*, Oracle> oracles[] = {
        {"GENERIC", EFX_REVERB_PRESET_GENERIC},
        {"PADDEDCELL", EFX_REVERB_PRESET_PADDEDCELL},
        {"CASTLE_SMALLROOM", EFX_REVERB_PRESET_CASTLE_SMALLROOM},
        {"SMALLWATERROOM", EFX_REVERB_PRESET_SMALLWATERROOM},
    };
    std::vector<int32_t> order;
    for (const auto& [number, field] : kPresetFields)
        order.push_back(number);
    for (const auto& [name, oracle] : oracles) {
        AudioEffect reverb;
        reverb.effectKind = 1;
        ApplyReverbPreset(&reverb, PresetIndex(name));
        // The effect starts without parameters, so its list consists of exactly what the preset
        // wrote. The comparison therefore catches extra and missing numbers as well as a wrong
        // order.
        EXPECT_EQ(Numbers(reverb.parameters), order) << name << ": the record's order";
        for (const auto& [number, field] : kPresetFields)
            EXPECT_EQ(GetEffectParameter(&reverb, number, -1), field(oracle)) << name << " parameter " << number;
    }
    AudioEffect untouched;
    ApplyReverbPreset(nullptr, 0);
    // The last valid index is 112, so 113 is the first one beyond the table.
    ApplyReverbPreset(&untouched, 113);
    EXPECT_TRUE(untouched.parameters.empty()) << "an index beyond the table sets nothing";
}

TEST_F(EffectPanel, AReverbWithoutParametersTakesTheFirstPresetStoredAsOneUndoStep) {
    for (int32_t type : {0, 1}) {
        // Taken before Open, because here loading the page is itself what stores something: the
        // preset accounts for both commands counted below.
        const int32_t history = Queue().GetCurrentIndex();
        Open("[{'type':'effect','effect':" + std::to_string(type) + "}]");
        EXPECT_TRUE(view->page->presets->IsVisible()) << type;
        EXPECT_EQ(view->page->presets->GetSelection(), 0);
        const Oracle generic = EFX_REVERB_PRESET_GENERIC;
        const Parameters stored = Stored();
        ASSERT_EQ(stored.size(), std::size(kPresetFields)) << "every preset field, the pans too";
        for (size_t i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(stored[i].first, kPresetFields[i].first);
            EXPECT_EQ(stored[i].second, kPresetFields[i].second(generic));
        }
        const Shown shown = Panel();
        ASSERT_EQ(shown.knobs.size(), type == 0 ? 13u : 21u) << "the knobs shown with the preset's values";
        // Decay time is number 4. It is knob 4 for type 0 but knob 5 for type 1, where number 13
        // is shown before it. The counts differ likewise: type 1 shows all 27 preset fields except
        // the six pans.
        EXPECT_EQ(shown.knobs[type == 0 ? 4 : 5]->value, double(generic.flDecayTime));
        EXPECT_EQ(Queue().GetCurrentIndex(), history + 2) << "one settings and one linked-objects command";
        ASSERT_TRUE(Queue().Undo());
        FlushLinkNotifications();
    }
}

TEST_F(EffectPanel, AChosenPresetIsNamedStoresItsPansAndIsUndoneInOneStepAndOnlyReverbsOfferPresets) {
    // One stored value is enough to keep the first preset from being taken on load, so the history
    // count below covers only the choice made here. It also gives the preset a gain to overwrite.
    Open("[{'type':'effect','effect':1,'settings':{'2':0.9}}]");
    const std::string before = effect.GetUtf8String(XmlId::AudioBusSettings).ToStdString();
    const int32_t history = Queue().GetCurrentIndex();
    const Oracle padded = EFX_REVERB_PRESET_PADDEDCELL;
    view->page->presets->Select(PresetIndex("PADDEDCELL"));
    FlushLinkNotifications();
    EXPECT_EQ(Queue().GetCurrentIndex(), history + 2);
    const Parameters stored = Stored();
    for (int32_t pan = 15; pan <= 20; ++pan)
        EXPECT_NE(std::find_if(stored.begin(), stored.end(), [pan](const auto& pair) { return pair.first == pan; }),
                  stored.end())
            << "pan " << pan << " stored without a knob";
    EXPECT_EQ(Panel().knobs[5]->value, double(padded.flDecayTime)) << "the reloaded knobs show the preset";
    EXPECT_EQ(Panel().knobs[2]->value, double(padded.flGain)) << "the stored gain is replaced";
    EXPECT_EQ(view->page->presets->GetSelection(), PresetIndex("PADDEDCELL"));
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(effect.GetUtf8String(XmlId::AudioBusSettings).ToStdString(), before);
    EXPECT_EQ(view->page->presets->GetSelection(), -1) << "values of no preset name none";

    // Exists alongside the first workspace, so presets appended twice to a list both of them use
    // would show as a higher count in either one.
    const AudioMixerWorkspace second{WorkspaceHooks()};
    EXPECT_EQ(second.page->presets->GetCount(), 113) << "a second workspace lists each preset once";
    EXPECT_EQ(view->page->presets->GetCount(), 113);
    view->page->effectType->Select(2);
    FlushLinkNotifications();
    EXPECT_FALSE(view->page->presets->IsVisible()) << "a chorus has no presets";
    EXPECT_FALSE(view->page->presetsLabel->IsVisible());
}
