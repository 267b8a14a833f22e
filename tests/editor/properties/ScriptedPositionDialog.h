// A position dialog that records how it was set up and opened and closes when the test says,
// with the point the test gives (or with a coordinate missing).
#pragma once

#include <memory>
#include <vector>

#include "editor/properties/PositionDialog.h"

class ScriptedPositionDialog : public PositionDialog {
public:
    void Setup(int32_t newMode, const TQelObjRef& newScene, const TQelObjRef& newObject, bool newSceneFixed,
               bool newWaySystemsHidden, int32_t newX, int32_t newY) override {
        mode = newMode;
        scene = newScene;
        object = newObject;
        sceneFixed = newSceneFixed;
        waySystemsHidden = newWaySystemsHidden;
        x = newX;
        y = newY;
    }
    bool GetPosition(int32_t* outX, int32_t* outY) override {
        if ((outX && !hasX) || (outY && !hasY)) return false;
        if (outX) *outX = pickedX;
        if (outY) *outY = pickedY;
        return true;
    }
    void Open(BaseContainer*, const TRectF& newRect, std::function<void(int32_t)> newClose) override {
        rect = newRect;
        close = std::move(newClose);
    }
    void Confirm(int32_t newX, int32_t newY) {
        pickedX = newX;
        pickedY = newY;
        close(1);
    }

    int32_t mode = -1;
    TQelObjRef scene, object;
    bool sceneFixed = false, waySystemsHidden = false;
    int32_t x = 0, y = 0;
    TRectF rect;
    std::function<void(int32_t)> close;
    bool hasX = true, hasY = true;
    int32_t pickedX = 0, pickedY = 0;
};

// Installs a factory of scripted dialogs for its lifetime and keeps every dialog it made.
struct ScriptedPositionDialogs {
    ScriptedPositionDialogs() {
        SetPositionDialogFactory([this] {
            made.push_back(std::make_shared<ScriptedPositionDialog>());
            return made.back();
        });
    }
    ~ScriptedPositionDialogs() { SetPositionDialogFactory(nullptr); }
    std::vector<std::shared_ptr<ScriptedPositionDialog>> made;
};
