// The player's AttachBehaviour and RemoveBehaviour natives: a behaviour object a script made joins
// the behaviours of the running object, button, interface or shown scene of the wrapper (woken,
// then told every frame, one reference held) or leaves them (OnDestroy for the component kinds,
// the reference released). An object already attached there is attached once; a null wrapper or
// behaviour, or an engine object not running, is ignored. Games and characters keep no running
// behaviours: their calls only log.
#pragma once

struct GameNatives;

void FillOrvexBehaviourNatives(GameNatives& natives);
