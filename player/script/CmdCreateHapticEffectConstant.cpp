// CmdCreateHapticEffectConstant: a force of one level with attack and fade.
#include "player/script/CmdCreateHapticEffectConstant.h"

#include "lua/TScriptValue.h"
#include "player/script/HapticArguments.h"
#include "runtime/control/TGameController.h"
#include "script/commands/TArgSyntax.h"

// Builds a constant-force effect from a type word, seven numbers and a direction, then answers
// with the new effect's id. Run parses everything into the effect member before Execute hands it
// over, so a bad type or direction creates nothing. The order of the documented numbers is the
// order of the indices in Run, with the direction starting right after them at index 8.
void CmdCreateHapticEffectConstant::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.3");
    syntax.SetDescription(u"Create an new haptic constant effect.");
    AddHapticEffectType(syntax, u"constant");
    AddHapticNumbers(syntax, {{u"length", u"Duration of the effect."},
                              {u"delay", u"Delay before starting the effect."},
                              {u"level", u"Strength of the constant effect."},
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
        u"local id = createHapticEffectConstant(\"constant\", 500, 0, 20000, 0, 0, 0, 0, \"polar\", 18000)");
    syntax.SetNameAndGroup(u"createHapticEffectConstant", u"QelPlayerCmds");
}

bool CmdCreateHapticEffectConstant::Run() {
    effect = THapticEffect();
    TScriptValue value;
    parser.GetArgument(0, &value);
    // The table has a single word, yet the script must still pass it; anything else ends the call.
    if (!FindHapticType(value.GetString(), {{u"constant", kHapticConstant}}, effect.type)) return false;
    effect.length = HapticMember<uint32_t>(HapticNumber(parser, 1));
    effect.delay = HapticMember<uint16_t>(HapticNumber(parser, 2));
    // The level is signed, so the force can be reversed by a negative number; the attack and fade
    // levels below are unsigned.
    effect.level = HapticMember<int16_t>(HapticNumber(parser, 3));
    effect.attackLength = HapticMember<uint16_t>(HapticNumber(parser, 4));
    effect.attackLevel = HapticMember<uint16_t>(HapticNumber(parser, 5));
    effect.fadeLength = HapticMember<uint16_t>(HapticNumber(parser, 6));
    effect.fadeLevel = HapticMember<uint16_t>(HapticNumber(parser, 7));
    // In the example, 500, 0 and 20000 become length, delay and level, four zeros the envelope,
    // and "polar" with 18000 is read from index 8 on.
    if (!ReadHapticDirection(parser, 8, effect)) return false;
    return Execute();
}

bool CmdCreateHapticEffectConstant::Execute() {
    TGameController* controller = PlayerGameController();
    // The id is pushed even when no controller object exists, as -1, so a script can test one
    // value.
    PushHapticEffectId(controller ? controller->CreateHapticEffect(effect) : -1);
    return true;
}
