// CmdCreateHapticEffectRamp: a strength going from start to end.
#include "player/script/CmdCreateHapticEffectRamp.h"

#include "lua/TScriptValue.h"
#include "player/script/HapticArguments.h"
#include "runtime/control/TGameController.h"
#include "script/commands/TArgSyntax.h"

// Builds a ramp haptic effect from ten positional script arguments and hands it to the game
// controller. BuildSyntax declares the type, eight numbers and the direction in the order in which
// Run reads them back as arguments 0 to 9, so a change to one must be made in the other. Run fills
// the effect member, and Execute passes it on and pushes the resulting id.
void CmdCreateHapticEffectRamp::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.3");
    syntax.SetDescription(u"Create an new haptic ramp effect.");
    AddHapticEffectType(syntax, u"ramp");
    AddHapticNumbers(syntax, {{u"length", u"Duration of the effect."},
                              {u"delay", u"Delay before starting the effect."},
                              {u"start", u"Beginning strength level."},
                              {u"end", u"Ending strength level."},
                              {u"attack_length", u"Duration of the attack."},
                              {u"attack_level", u"Level at the start of the attack."},
                              {u"fade_length", u"Duration of the fade."},
                              {u"fade_level", u"Level at the end of the fade."}});
    AddHapticDirection(syntax);
    syntax.AddResultDoc(u"effectID",
                        u"Unique id of the effect or -1 if effect was not supported on connected "
                        u"controller.");
    syntax.AddExample(
        u"", u"local id = createHapticEffectRamp(\"ramp\", 1000, 0, 0, 30000, 0, 0, 0, 0, \"none\")");
    syntax.SetNameAndGroup(u"createHapticEffectRamp", u"QelPlayerCmds");
}

bool CmdCreateHapticEffectRamp::Run() {
    // Starts from a default effect so that no field of an earlier call carries over.
    effect = THapticEffect();
    TScriptValue value;
    parser.GetArgument(0, &value);
    if (!FindHapticType(value.GetString(), {{u"ramp", kHapticRamp}}, effect.type)) return false;
    effect.length = HapticMember<uint32_t>(HapticNumber(parser, 1));
    effect.delay = HapticMember<uint16_t>(HapticNumber(parser, 2));
    // The two strengths are signed, -32768 to 32767, while the attack and fade levels below are
    // unsigned. In the documented example, argument 3 is 0 and argument 4 is 30000, a rise.
    effect.start = HapticMember<int16_t>(HapticNumber(parser, 3));
    effect.end = HapticMember<int16_t>(HapticNumber(parser, 4));
    effect.attackLength = HapticMember<uint16_t>(HapticNumber(parser, 5));
    effect.attackLevel = HapticMember<uint16_t>(HapticNumber(parser, 6));
    effect.fadeLength = HapticMember<uint16_t>(HapticNumber(parser, 7));
    effect.fadeLevel = HapticMember<uint16_t>(HapticNumber(parser, 8));
    if (!ReadHapticDirection(parser, 9, effect)) return false;
    return Execute();
}

bool CmdCreateHapticEffectRamp::Execute() {
    TGameController* controller = PlayerGameController();
    // Without a controller the script still gets an id, -1, and the command counts as done.
    PushHapticEffectId(controller ? controller->CreateHapticEffect(effect) : -1);
    return true;
}
