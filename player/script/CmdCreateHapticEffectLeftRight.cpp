// CmdCreateHapticEffectLeftRight: the large and the small motor.
#include "player/script/CmdCreateHapticEffectLeftRight.h"

#include "lua/TScriptValue.h"
#include "player/script/HapticArguments.h"
#include "runtime/control/TGameController.h"
#include "script/commands/TArgSyntax.h"

// Creates a two-motor effect from a type word and three numbers and answers with its id. Run reads
// the numbers by the positions BuildSyntax documents and Execute passes the filled effect on. This
// is the one effect type that a pad with only a rumble accepts.
void CmdCreateHapticEffectLeftRight::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.3");
    syntax.SetDescription(u"Create an new haptic Left/Right effect.");
    AddHapticEffectType(syntax, u"leftright");
    AddHapticNumbers(syntax, {{u"length", u"Duration of the effect."},
                              {u"large_magnitude", u"Control of the large controller motor."},
                              {u"small_magnitude", u"Control of the small controller motor."}});
    syntax.AddResultDoc(u"effectID",
                        u"Unique id of the effect or -1 if effect was not supported on connected "
                        u"controller.");
    syntax.AddExample(u"", u"local id = createHapticEffectLeftRight(\"leftright\", 300, 40000, 20000)");
    syntax.SetNameAndGroup(u"createHapticEffectLeftRight", u"QelPlayerCmds");
}

bool CmdCreateHapticEffectLeftRight::Run() {
    // Delay, envelope and direction are not arguments here, so they keep the defaults of a new
    // effect.
    effect = THapticEffect();
    TScriptValue value;
    parser.GetArgument(0, &value);
    if (!FindHapticType(value.GetString(), {{u"leftright", kHapticLeftRight}}, effect.type)) return false;
    effect.length = HapticMember<uint32_t>(HapticNumber(parser, 1));
    // Magnitudes are unsigned 16-bit: the example's 40000 for the large motor would not fit a
    // signed member.
    effect.largeMagnitude = HapticMember<uint16_t>(HapticNumber(parser, 2));
    effect.smallMagnitude = HapticMember<uint16_t>(HapticNumber(parser, 3));
    return Execute();
}

bool CmdCreateHapticEffectLeftRight::Execute() {
    TGameController* controller = PlayerGameController();
    // A missing controller object gives the script -1 instead of an id.
    PushHapticEffectId(controller ? controller->CreateHapticEffect(effect) : -1);
    return true;
}
