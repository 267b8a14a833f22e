// CmdCreateHapticEffectCondition: the same values on each of the device's axes (up to three).
#include "player/script/CmdCreateHapticEffectCondition.h"

#include "lua/TScriptValue.h"
#include "player/script/HapticArguments.h"
#include "runtime/control/TGameController.h"
#include "script/commands/TArgSyntax.h"

// Turns a script call into one condition effect and answers with its id. BuildSyntax lists the
// type word and eight numbers, and Run reads them by position, so the list and the indices must
// change together. Run fills the effect member and Execute passes it to the game controller
// object. Unlike the constant and periodic commands, this one takes neither envelope nor
// direction.
void CmdCreateHapticEffectCondition::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.3");
    syntax.SetDescription(u"Create an new haptic condition effect.");
    AddHapticEffectType(syntax, u"spring, damper, inertia, friction");
    AddHapticNumbers(syntax,
                     {{u"length", u"Duration of the effect."},
                      {u"delay", u"Delay before starting the effect."},
                      {u"right_sat", u"Level when joystick is to the positive side; max 0xFFFF."},
                      {u"left_sat", u"Level when joystick is to the negative side; max 0xFFFF."},
                      {u"right_coeff", u"How fast to increase the force towards the positive side."},
                      {u"left_coeff", u"How fast to increase the force towards the negative side."},
                      {u"deadband", u"Size of the dead zone; max 0xFFFF: whole axis-range when 0-centered."},
                      {u"center", u"Position of the dead zone."}});
    syntax.AddResultDoc(u"effectID",
                        u"Unique id of the effect or -1 if effect was not supported on connected "
                        u"controller.");
    syntax.AddExample(
        u"",
        u"local id = createHapticEffectCondition(\"spring\", 1000, 0, 65535, 65535, 32767, 32767, 0, 0)");
    syntax.SetNameAndGroup(u"createHapticEffectCondition", u"QelPlayerCmds");
}

bool CmdCreateHapticEffectCondition::Run() {
    // A fresh effect keeps values of an earlier run out of the members that this command does not
    // set.
    effect = THapticEffect();
    TScriptValue value;
    parser.GetArgument(0, &value);
    // The word is looked up among these four only, and the match is written to effect.type. Any
    // other word ends the call before an effect is made or an id pushed.
    if (!FindHapticType(value.GetString(),
                        {{u"spring", kHapticSpring},
                         {u"damper", kHapticDamper},
                         {u"inertia", kHapticInertia},
                         {u"friction", kHapticFriction}},
                        effect.type))
        return false;
    effect.length = HapticMember<uint32_t>(HapticNumber(parser, 1));
    effect.delay = HapticMember<uint16_t>(HapticNumber(parser, 2));
    // Saturations and the dead zone are unsigned, up to 65535, while coefficients and the center
    // are signed, up to 32767. The example call gives length 1000, delay 0, both saturations
    // 65535, both coefficients 32767, and 0 for the dead zone and center.
    effect.rightSat = HapticMember<uint16_t>(HapticNumber(parser, 3));
    effect.leftSat = HapticMember<uint16_t>(HapticNumber(parser, 4));
    effect.rightCoeff = HapticMember<int16_t>(HapticNumber(parser, 5));
    effect.leftCoeff = HapticMember<int16_t>(HapticNumber(parser, 6));
    effect.deadband = HapticMember<uint16_t>(HapticNumber(parser, 7));
    effect.center = HapticMember<int16_t>(HapticNumber(parser, 8));
    return Execute();
}

bool CmdCreateHapticEffectCondition::Execute() {
    TGameController* controller = PlayerGameController();
    // Without a game controller object the script still receives a number, -1, the same answer as
    // for an unsupported effect.
    PushHapticEffectId(controller ? controller->CreateHapticEffect(effect) : -1);
    return true;
}
