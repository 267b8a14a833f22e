/*
 * Holds the particle system templates as Lua table text and turns a live system back into such
 * text. Both templates are joined at compile time from the same pieces and differ in their
 * emission direction and their comments. Emitter kinds are handled as an index from 0 to 5, found
 * from the emitter's class and turned into the name that the settings text uses.
 */
#include "editor/particles/ParticleSettingsText.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <typeinfo>

#include "graphics/particles/EmitterShapes.h"
#include "graphics/particles/ImageEmitter.h"
#include "graphics/particles/TParticles.h"

// A template is its head, the emitter's centre and its tail, so that a container's template can be
// given another centre without searching its text.
#define QEL_PARTICLE_TEMPLATE_HEAD                                                                           \
    "{\n\tcreationRate = 100,\n\tmaximum = 70000,\n\ttransferMode = \"blend\",\n\timages = {},\n"            \
    "\timageChoice = \"rnd\","
// Stops right after the opening brace of the centre; the tail begins with the closing one, so the
// text between them is just \"x,y\".
#define QEL_PARTICLE_TEMPLATE_CENTRE "\n\temitter = {\n\t\temitterType = \"point\",\n\t\tcenter = {"
// The arguments have to be string literals, since adjacent literals are joined. A Lua comment runs
// to the end of its line, so a line break follows both comment arguments.
#define QEL_PARTICLE_TEMPLATE_TAIL(direction, comment2, comment3)                                            \
    "},\n\t\tlength = 1000,\n\t\tangle = 0.0,\n\t\temissionDirection = " direction "," comment2              \
    "\n\t\tvisibility = {0,0.6,0,0.9},\n\t\tvelocity = {0,0.2,0,3}," comment3 "\n"                           \
    "\t\tlife = {0,5,0,6},\n\t\tsize = {0,10,0,30},\n\t\tweight = {0,0,0,0},\n\t\tspin = {0,0,0,0},\n"       \
    "\t\trotation = {0,0,0,6.28},\n\t\tangularVelocity = {0,0.0,0,0.0},\n\t\tmotionRandomness = "            \
    "{0,0,0,0},\n"                                                                                           \
    "\t\tvelocityOverLife = {0,1},\n\t\tangularVelocityOverLife = {0,1},\n"                                  \
    "\t\tmotionRandomnessOverLife = {0,1},\n\t\tsizeOverLife = {0,1},\n\t\tspinOverLife = {0,1},\n"          \
    "\t\tweightOverLife = {0,1},\n\t\tnumberOfEmitted = {0,5},\n"                                            \
    "\t\tvisibilityOverLife = {0,0, 0.1,1, 0.9,1, 1,0},\n\t\tcolorOverLife = {0, 0xffffff}\n\t}\n}"
#define QEL_PARTICLE_CONTAINER_TAIL QEL_PARTICLE_TEMPLATE_TAIL("{0,0,0,3.14}", "", "")

const char kParticleContainerTemplate[] =
    QEL_PARTICLE_TEMPLATE_HEAD QEL_PARTICLE_TEMPLATE_CENTRE "940,540" QEL_PARTICLE_CONTAINER_TAIL;
const char kParticleViewTemplate[] = QEL_PARTICLE_TEMPLATE_HEAD
    " -- rnd or time in ms" QEL_PARTICLE_TEMPLATE_CENTRE "940,540" QEL_PARTICLE_TEMPLATE_TAIL(
        "{0,1.4,0,1.6}", " -- min, pos, val, max pos val 0 = right, 1.4 = down", " -- min max");

namespace {

// Keeps the two pieces as constants, because the macros are undefined below.
constexpr std::string_view kContainerHead = QEL_PARTICLE_TEMPLATE_HEAD QEL_PARTICLE_TEMPLATE_CENTRE;
constexpr std::string_view kContainerTail = QEL_PARTICLE_CONTAINER_TAIL;

#undef QEL_PARTICLE_CONTAINER_TAIL
#undef QEL_PARTICLE_TEMPLATE_TAIL
#undef QEL_PARTICLE_TEMPLATE_CENTRE
#undef QEL_PARTICLE_TEMPLATE_HEAD

// In the order of the indices that EmitterKindIndex returns.
const char* const kKindNames[] = {"point", "line", "square", "box", "circle", "image"};

void UseForwardSlashes(std::string& path) { std::replace(path.begin(), path.end(), '\\', '/'); }

} // namespace

// For 940 and 540 the result equals kParticleContainerTemplate; for 100 and -20 it reads \"center
// = {100,-20}\".
std::string ParticleContainerTemplateAt(int32_t x, int32_t y) {
    std::string text(kContainerHead);
    text += std::to_string(x) + "," + std::to_string(y);
    text += kContainerTail;
    return text;
}

// An index outside the list gives an empty string, never null.
const char* EmitterKindName(int32_t index) {
    return index >= 0 && index < int32_t(std::size(kKindNames)) ? kKindNames[index] : "";
}

int32_t EmitterKindIndex(const Emitter* emitter) {
    if (!emitter) return 0;
    // Compares the exact class, so one derived from a listed emitter class would count as a point,
    // as null does.
    const std::type_info& kind = typeid(*emitter);
    if (kind == typeid(CircleEmitter)) return 4;
    if (kind == typeid(LineEmitter)) return 1;
    if (kind == typeid(SquareEmitter)) return 2;
    if (kind == typeid(BoxEmitter)) return 3;
    if (kind == typeid(ImageEmitter)) return 5;
    return 0;
}

// Changes the paths in the live system itself, hence the non-const parameter. In a quoted Lua
// string a backslash starts an escape, so forward slashes are put in before the text is made.
std::string ParticleSettingsText(TParticles& system) {
    for (std::string& path : system.imagePaths)
        UseForwardSlashes(path);
    if (auto* image = dynamic_cast<ImageEmitter*>(system.emitter.get())) UseForwardSlashes(image->imagePath);
    std::string text;
    system.Serialize(text);
    return text;
}

bool ReplaceEmitterKind(std::string& text, int32_t index) {
    // Spelled without spaces, so it finds the kind in serialised text but not in the templates,
    // which have spaces around the equals sign. With index 4, emitterType=\"point\" becomes
    // emitterType=\"circle\"; without a match the text stays unchanged.
    static const std::string key = "emitterType=\"";
    const size_t start = text.find(key);
    if (start == std::string::npos) return false;
    const size_t from = start + key.size();
    const size_t end = text.find('"', from);
    if (end == std::string::npos) return false;
    text.replace(from, end - from, EmitterKindName(index));
    return true;
}
