// CmdCreateHapticEffectPeriodic: a wave; the word leftright makes a two-motor effect whose motors both take
// the magnitude, since SDL reads that type's own structure.
#include "player/script/CmdCreateHapticEffectPeriodic.h"

#include "lua/TScriptValue.h"
#include "player/script/HapticArguments.h"
#include "runtime/control/TGameController.h"
#include "script/commands/TArgSyntax.h"

// Builds a wave effect, or a two-motor one, from a type word, ten numbers and a direction, and
// answers with its id. Run picks the type first, since the meaning of the magnitude depends on it,
// then fills the effect member by argument position and lets Execute create it. Those positions
// follow the documented list, so inserting a number there shifts each later index in Run, the
// direction's included.
void CmdCreateHapticEffectPeriodic::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.3");
    syntax.SetDescription(u"Create an new haptic periodic effect.");
    AddHapticEffectType(syntax, u"sine, leftright, triangle, sawtoothup, sawtoothdown");
    AddHapticNumbers(
        syntax, {{u"length", u"Duration of the effect."},
                 {u"delay", u"Delay before starting the effect."},
                 {u"peroid", u"Period of the wave."},
                 {u"magnitude", u"Peak value; if negative, equivalent to 180 degrees extra phase shift."},
                 {u"offset", u"Mean value of the wave."},
                 {u"phase", u"Positive phase shift given by hundredth of a degree."},
                 {u"attack_length", u"Duration of the attack."},
                 {u"attack_level", u"Level at the start of the attack."},
                 {u"fade_length", u"Duration of the fade."},
                 {u"fade_level", u"Level at the end of the fade."}});
    AddHapticDirection(syntax);
    syntax.AddResultDoc(u"effectID",
                        u"Unique id of the effect or -1 if effect was not supported on connected "
                        u"controller.");
    syntax.AddExample(
        u"",
        u"local id = createHapticEffectPeriodic(\"sine\", 1000, 0, 100, 20000, 0, 0, 0, 0, 0, 0, \"none\")");
    syntax.SetNameAndGroup(u"createHapticEffectPeriodic", u"QelPlayerCmds");
}

bool CmdCreateHapticEffectPeriodic::Run() {
    effect = THapticEffect();
    TScriptValue value;
    parser.GetArgument(0, &value);
    // The type is written only for one of these five words; with any other the call ends with no
    // effect and no id.
    if (!FindHapticType(value.GetString(),
                        {{u"sine", kHapticSine},
                         {u"leftright", kHapticLeftRight},
                         {u"triangle", kHapticTriangle},
                         {u"sawtoothup", kHapticSawtoothUp},
                         {u"sawtoothdown", kHapticSawtoothDown}},
                        effect.type))
        return false;
    effect.length = HapticMember<uint32_t>(HapticNumber(parser, 1));
    effect.delay = HapticMember<uint16_t>(HapticNumber(parser, 2));
    effect.period = HapticMember<uint16_t>(HapticNumber(parser, 3));
    // Magnitude and offset are signed because a wave may be inverted or centred below zero; period
    // and phase are unsigned.
    effect.magnitude = HapticMember<int16_t>(HapticNumber(parser, 4));
    effect.offset = HapticMember<int16_t>(HapticNumber(parser, 5));
    effect.phase = HapticMember<uint16_t>(HapticNumber(parser, 6));
    // The left/right structure has no magnitude of its own, so without this copy both motors would
    // stay at their defaults. With "leftright" and 20000, both get 20000. Period, offset, phase,
    // envelope and direction are still parsed but do not reach SDL for this type.
    if (effect.type == kHapticLeftRight)
        effect.largeMagnitude = effect.smallMagnitude = uint16_t(effect.magnitude);
    effect.attackLength = HapticMember<uint16_t>(HapticNumber(parser, 7));
    effect.attackLevel = HapticMember<uint16_t>(HapticNumber(parser, 8));
    effect.fadeLength = HapticMember<uint16_t>(HapticNumber(parser, 9));
    effect.fadeLevel = HapticMember<uint16_t>(HapticNumber(parser, 10));
    // The direction word is read for leftright as well, so an unreadable one ends that call too.
    // In the example, 1000, 0, 100 and 20000 fill indices 1 to 4, six zeros fill 5 to 10, and
    // "none" is index 11.
    if (!ReadHapticDirection(parser, 11, effect)) return false;
    return Execute();
}

bool CmdCreateHapticEffectPeriodic::Execute() {
    TGameController* controller = PlayerGameController();
    // The whole effect is passed in one call, so it must be complete by now; with no controller
    // object the id is -1.
    PushHapticEffectId(controller ? controller->CreateHapticEffect(effect) : -1);
    return true;
}
