// The settings text the particle editor writes: the template's exact form, the units of its
// controls, paths that survive any file name, the kind change, the curve texts, and every text
// read back by Debian's lua5.4 as the same table the live system holds.
#include <cstdio>
#include <fstream>
#include <map>
#include <typeinfo>

#include "editor/particles/ParticleControlUnits.h"
#include "editor/particles/ParticleEditorState.h"
#include "graphics/particles/EmitterShapes.h"
#include "graphics/particles/ImageEmitter.h"
#include "tests/editor/particles/ParticleEditorFixture.h"
#include "tests/platform/CommandOutput.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Takes the system by non-const reference because writing the text also changes it: backslashes in
// its image paths become forward slashes in the system itself, as the path test below expects.
std::string Text(TParticles& system) { return ParticleSettingsText(system); }

// Fixed form with six decimals, so that numbers can be compared as strings: 0.25 becomes
// "0.250000", and an integer such as loops = 2 becomes "2.000000".
std::string Number(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    return buffer;
}

// Hex keeps a value on one line whatever bytes it holds, line feeds and quotes included: "add"
// becomes "s:616464".
std::string Bytes(const std::string& text) {
    std::string hex = "s:";
    char buffer[4];
    // The bytes must be unsigned: a negative char would be widened to an int and print as
    // ffffff80, which the four-byte buffer cuts short.
    for (unsigned char c : text) {
        std::snprintf(buffer, sizeof buffer, "%02x", c);
        hex += buffer;
    }
    return hex;
}

// What the live system holds, written as the dump script writes a table: sorted leaves.
std::string ExpectedTable(const TParticles& system) {
    // The map sorts the leaves by key as plain strings, so "images.10" comes before "images.2".
    // The dump has to use the same order, since the two outputs are compared whole.
    std::map<std::string, std::string> leaves;
    leaves["warmup"] = Number(system.warmup);
    leaves["creationRate"] = Number(system.creationRate);
    leaves["maximum"] = Number(system.maximum);
    leaves["transferMode"] = Bytes(system.additive ? "add" : "blend");
    // Lua arrays count from 1, hence i + 1. With no images there is no leaf at all, just as an
    // empty table has none.
    for (size_t i = 0; i < system.imagePaths.size(); ++i)
        leaves["images." + std::to_string(i + 1)] = Bytes("qelpath:" + system.imagePaths[i]);
    if (system.randomImage) {
        leaves["imageChoice"] = Bytes("rnd");
    } else {
        // The settings text holds the duration in its short form (0.25, not 0.250000), so the
        // expected number goes through %g too. A duration of 1.2345678 is then expected as
        // 1.234570, the value left after rounding to six significant digits.
        char shortest[48];
        std::snprintf(shortest, sizeof shortest, "%g", system.imageDuration);
        leaves["imageChoice"] = Number(std::stod(shortest));
    }
    const Emitter& e = *system.emitter;
    leaves["emitter.emitterType"] = Bytes(EmitterKindName(EmitterKindIndex(&e)));
    // These two leaves exist for an image emitter alone; for any other kind the dump must not show
    // them.
    if (auto* image = dynamic_cast<const ImageEmitter*>(&e)) {
        leaves["emitter.image"] = Bytes("qelpath:" + image->imagePath);
        leaves["emitter.imageType"] = Bytes(image->imageMode == ImageEmitter::MODE_COLOR ? "color" : "alpha");
    }
    leaves["emitter.center.1"] = Number(e.centerX);
    leaves["emitter.center.2"] = Number(e.centerY);
    // The first element is spelled out as a std::pair so that the type of the list can be deduced;
    // the plain braces after it then convert to that type.
    for (const auto& [key, value] : {std::pair{"length", e.length}, {"angle", e.angle}, {"sizeX", e.sizeX},
                                     {"sizeY", e.sizeY}, {"radius", e.radius}, {"innerRadius", e.innerRadius},
                                     {"duration", e.duration}, {"directionToRotationOffset", e.directionToRotationOffset}})
        leaves[std::string("emitter.") + key] = Number(value);
    leaves["emitter.loops"] = Number(e.loops);
    leaves["emitter.directionToRotation"] = e.directionToRotation ? "true" : "false";
    // Writes one leaf per number, counted from 1: {0, 5} under "life" gives emitter.life.1 and
    // emitter.life.2. An empty list adds nothing.
    const auto list = [&](const std::string& key, const std::vector<double>& numbers) {
        for (size_t i = 0; i < numbers.size(); ++i) leaves["emitter." + key + "." + std::to_string(i + 1)] = Number(numbers[i]);
    };
    // Interleaves a curve as time, value, time, value: times {0, 1} with values {2, 3} give {0, 2,
    // 1, 3}. Each time needs a value at the same index, because only the times are counted.
    const auto pairs = [](const ParticleCurve& curve) {
        std::vector<double> numbers;
        for (size_t i = 0; i < curve.times.size(); ++i) numbers.insert(numbers.end(), {curve.times[i], curve.values[i]});
        return numbers;
    };
    for (const auto& [key, pair] : {std::pair{"emissionDirection", &e.emissionDirection}, {"visibility", &e.visibility},
                                    {"velocity", &e.velocity}, {"life", &e.life}, {"size", &e.size}, {"spin", &e.spin},
                                    {"rotation", &e.rotation}, {"angularVelocity", &e.angularVelocity},
                                    {"motionRandomness", &e.motionRandomness}, {"weight", &e.weight}}) {
        // A ranged setting is one flat list: the minimum curve, the separator -10000, then the
        // maximum curve. A life of 5 to 6 becomes {0, 5, -10000, 0, 6}, so the separator is leaf 3
        // there.
        std::vector<double> numbers = pairs(pair->minimum);
        numbers.push_back(-10000);
        for (double n : pairs(pair->maximum)) numbers.push_back(n);
        list(key, numbers);
    }
    // These settings have a single curve, so their lists carry no separator.
    for (const auto& [key, curve] : {std::pair{"velocityOverLife", &e.velocityOverLife},
                                     {"angularVelocityOverLife", &e.angularVelocityOverLife},
                                     {"motionRandomnessOverLife", &e.motionRandomnessOverLife},
                                     {"sizeOverLife", &e.sizeOverLife}, {"spinOverLife", &e.spinOverLife},
                                     {"weightOverLife", &e.weightOverLife}, {"visibilityOverLife", &e.visibilityOverLife},
                                     {"numberOfEmitted", &e.numberOfEmitted}})
        list(key, pairs(*curve));
    // The text writes colours in hex, but Lua reads them as plain numbers, so 0xffffff is expected
    // as 16777215.000000.
    std::vector<double> colours;
    for (size_t i = 0; i < e.colorOverLife.times.size(); ++i)
        colours.insert(colours.end(), {e.colorOverLife.times[i], double(e.colorOverLife.colors[i])});
    list("colorOverLife", colours);
    std::string out;
    for (const auto& [path, value] : leaves) out += path + "=" + value + "\n";
    return out;
}

} // namespace

// The text is compared whole, so the order of the keys, the missing spaces and each number format
// are all fixed here: loops without decimals, the other emitter numbers with six, the separator as
// a bare -10000 and the colour in hex.
TEST_F(ParticleEditorTest, TheContainerTemplateSerialisesExactly) {
    TParticles* system = Evaluate(kParticleContainerTemplate);
    ASSERT_TRUE(system);
    EXPECT_EQ(Text(*system),
              "{warmup=0,creationRate=100,maximum=70000,transferMode=\"blend\",images={},imageChoice=\"rnd\","
              "emitter={emitterType=\"point\",center={940.000000,540.000000},length=1000.000000,angle=0.000000,"
              "sizeX=0.000000,sizeY=0.000000,radius=0.000000,innerRadius=0.000000,duration=1.000000,loops=0,"
              "directionToRotation=false,directionToRotationOffset=0.000000,"
              "emissionDirection={0.000000,0.000000,-10000,0.000000,3.140000},"
              "visibility={0.000000,0.600000,-10000,0.000000,0.900000},"
              "velocity={0.000000,0.200000,-10000,0.000000,3.000000},life={0.000000,5.000000,-10000,0.000000,6.000000},"
              "size={0.000000,10.000000,-10000,0.000000,30.000000},spin={0.000000,0.000000,-10000,0.000000,0.000000},"
              "rotation={0.000000,0.000000,-10000,0.000000,6.280000},"
              "angularVelocity={0.000000,0.000000,-10000,0.000000,0.000000},"
              "motionRandomness={0.000000,0.000000,-10000,0.000000,0.000000},"
              "weight={0.000000,0.000000,-10000,0.000000,0.000000},velocityOverLife={0.000000,1.000000},"
              "angularVelocityOverLife={0.000000,1.000000},motionRandomnessOverLife={0.000000,1.000000},"
              "sizeOverLife={0.000000,1.000000},spinOverLife={0.000000,1.000000},weightOverLife={0.000000,1.000000},"
              "visibilityOverLife={0.000000,0.000000,0.100000,1.000000,0.900000,1.000000,1.000000,0.000000},"
              "numberOfEmitted={0.000000,5.000000},colorOverLife={0.000000,0xffffff}}}");
    // The view's template differs only in the emission direction.
    TParticles* view = Evaluate(kParticleViewTemplate, 901);
    ASSERT_TRUE(view);
    EXPECT_NE(Text(*view).find(",emissionDirection={0.000000,1.400000,-10000,0.000000,1.600000},"), std::string::npos);
}

// The controls work in milliseconds and degrees, the text in seconds and radians: 1500 is written
// as 1.500000 and 90 as 1.570796.
TEST_F(ParticleEditorTest, ControlUnitsReachTheTextAsSecondsAndRadians) {
    TParticles* system = Evaluate(kParticleContainerTemplate);
    ASSERT_TRUE(system);
    system->emitter->directionToRotationOffset = RadiansStored(90);
    system->emitter->duration = float(SecondsStored(1500));
    system->imageDuration = SecondsStored(250);
    std::string text = Text(*system);
    EXPECT_NE(text.find(",directionToRotationOffset=1.570796,"), std::string::npos) << text;
    EXPECT_NE(text.find(",duration=1.500000,"), std::string::npos);
    // The template chooses its images at random, so the new duration of 0.25 stays out of the text
    // until randomImage is cleared below.
    EXPECT_NE(text.find("},imageChoice=\"rnd\",emitter="), std::string::npos);
    system->randomImage = false;
    EXPECT_NE(Text(*system).find("},imageChoice=0.25,emitter="), std::string::npos);
    // The way back has to give the number that was typed, although a quarter turn in radians has
    // no exact binary form.
    EXPECT_EQ(RadiansShown(system->emitter->directionToRotationOffset), 90);
    EXPECT_EQ(SecondsShown(system->emitter->duration), 1500);
}

TEST_F(ParticleEditorTest, PathsComeBackWithForwardSlashesAndEveryOtherByte) {
    TParticles* system = Evaluate(kParticleContainerTemplate);
    ASSERT_TRUE(system);
    // The literal is split after \x01 because C++ would otherwise read the 9 as part of the hex
    // escape. The digit also matters to the reader of the text: a short decimal escape \1 followed
    // by 9 would come back as \19.
    system->imagePaths = {"fx\\sparks\\one.png", "say \"hi\".png", "line\rbreak\n\x01" "9.png"};
    const std::string text = Text(*system);
    // The slashes were turned in the live system by the Text call above, not just in the string it
    // returned.
    EXPECT_EQ(system->imagePaths[0], "fx/sparks/one.png");
    LogRecorder log;
    TParticles* back = Evaluate(text, 902);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->imagePaths,
              (std::vector<std::string>{"fx/sparks/one.png", "say \"hi\".png", "line\rbreak\n\x01" "9.png"}));
    // A path that spells the kind key does not take the kind change's place.
    back->imagePaths = {"emitterType=\"box\".png"};
    std::string changed = Text(*back);
    // Kind 4 is the circle. The images stand before the emitter in the text, so a plain search for
    // the key from the front would meet the path first and change the file name instead of the
    // kind.
    ASSERT_TRUE(ReplaceEmitterKind(changed, 4));
    TParticles* circle = Evaluate(changed, 903);
    ASSERT_TRUE(circle);
    EXPECT_EQ(typeid(*circle->emitter), typeid(CircleEmitter));
    EXPECT_EQ(circle->imagePaths, back->imagePaths);
}

// The first text lacks the key, the second the closing quote after the kind. Both must be refused
// with the text left as it was.
TEST_F(ParticleEditorTest, ReplacingTheKindNeedsTheKeyAndItsClosingQuote) {
    for (std::string text : {"{emitter={}}", "{emitter={emitterType=\"point"}) {
        const std::string before = text;
        EXPECT_FALSE(ReplaceEmitterKind(text, 1));
        EXPECT_EQ(text, before);
    }
    // Index 7 has no kind name, yet the replacement succeeds and leaves empty quotes. Only the
    // characters between the quotes change; x=1 after them stays.
    std::string text = "{emitter={emitterType=\"point\",x=1}}";
    EXPECT_TRUE(ReplaceEmitterKind(text, 7));
    EXPECT_EQ(text, "{emitter={emitterType=\"\",x=1}}");
}

// The velocity comes without the separator and still ends up as minimum 0.2 and maximum 3. The
// life uses the separator, and its maximum has two points, at times 0 and 1. Both are written back
// with -10000 between the halves.
TEST_F(ParticleEditorTest, CurveTextsSplitAndWriteBack) {
    TParticles* system = Evaluate(
        "{emitter={emitterType='point', velocity={0,0.2,0,3}, life={0,1,-10000,0,2,1,3}, colorOverLife={0, 0xffffff}}}");
    ASSERT_TRUE(system);
    const Emitter& e = *system->emitter;
    EXPECT_EQ(e.velocity.minimum.values, (std::vector<float>{0.2f}));
    EXPECT_EQ(e.velocity.maximum.values, (std::vector<float>{3}));
    EXPECT_EQ(e.life.minimum.values, (std::vector<float>{1}));
    EXPECT_EQ(e.life.maximum.times, (std::vector<float>{0, 1}));
    const std::string text = Text(*system);
    EXPECT_NE(text.find(",velocity={0.000000,0.200000,-10000,0.000000,3.000000},"), std::string::npos) << text;
    EXPECT_NE(text.find(",life={0.000000,1.000000,-10000,0.000000,2.000000,1.000000,3.000000},"), std::string::npos);
    EXPECT_NE(text.find(",colorOverLife={0.000000,0xffffff}}"), std::string::npos);
}

// A change of kind puts a new emitter object in the system, so the test goes through
// view.system->emitter each time and keeps no pointer to the emitter across the call.
TEST_F(ParticleEditorTest, PointToCircleAndBackKeepsCurvesCentreAndRadii) {
    ParticleEditorState view;
    ASSERT_TRUE(view.system);
    view.system->emitter->radius = 40;
    view.system->emitter->innerRadius = 12;
    view.system->emitter->centerX = 300;
    view.system->emitter->size.maximum.values = {77};
    const std::string before = Text(*view.system);
    view.ChangeEmitterType(4);
    ASSERT_EQ(typeid(*view.system->emitter), typeid(CircleEmitter));
    EXPECT_EQ(view.system->emitter->radius, 40);
    EXPECT_EQ(view.system->emitter->innerRadius, 12);
    view.ChangeEmitterType(0);
    EXPECT_EQ(typeid(*view.system->emitter), typeid(PointEmitter));
    // Comparing the whole text also covers the settings that the test did not touch.
    EXPECT_EQ(Text(*view.system), before);
}

TEST_F(ParticleEditorTest, DebiansLuaReadsEveryWrittenTextAsTheSystemHoldsIt) {
    const std::string file = folder.Os("settings.lua");
    const auto check = [&](TParticles& system) {
        const std::string text = Text(system);
        // Binary mode keeps carriage returns and line feeds as written. The unnamed stream is
        // closed at the end of this statement, so the file is complete before Lua opens it.
        std::ofstream(file, std::ios::binary) << text;
        const CommandResult run =
            RunAndCapture(std::string(QEL_LUA_BINARY) + " " + QEL_PARTICLE_DUMP + " '" + file + "' 2>&1");
        EXPECT_EQ(run.status, 0) << run.output << "\n" << text;
        // The expected table must be built after Text has run: by then a\b.png is a/b.png in the
        // system as well as in the file.
        EXPECT_EQ(run.output, ExpectedTable(system)) << text;
    };
    TParticles* plain = Evaluate(kParticleContainerTemplate);
    ASSERT_TRUE(plain);
    check(*plain);
    // Names that strain the quoting: a backslash, a quote, control bytes, a digit right after
    // \x7f, and brackets that would end a Lua long string early.
    plain->imagePaths = {"a\\b.png", "quote\".png", "cr\r\ttab\x7f" "0.png", "[[long]]==].png"};
    plain->randomImage = false;
    plain->imageDuration = 0.125;
    plain->additive = true;
    check(*plain);
    // Two levels of escapes apply: the four backslashes reach Lua as two and mean one, and \\n
    // reaches Lua as \n and means a line feed. The spin has one minimum point and two maximum
    // points.
    TParticles* image = Evaluate("{emitter={emitterType='image', image='qelpath:m\\\\a\"sk\\n.png', imageType='color',"
                                 " radius=3, loops=2, directionToRotation=true, spin={0,1,-10000,0.5,2,1,-3}}}",
                                 904);
    ASSERT_TRUE(image);
    // Were this another kind, ExpectedTable would leave out the image leaves, and the check below
    // would not cover them.
    ASSERT_EQ(typeid(*image->emitter), typeid(ImageEmitter));
    check(*image);
}
