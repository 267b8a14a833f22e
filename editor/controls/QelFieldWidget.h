// QelFieldWidget: a toolkit widget joined with QelControl. Link events go to the binding (and
// never to the widget), and the widget greys itself at each draw while no object is bound.
#pragma once

#include <utility>

#include "editor/objects/QelControl.h"
#include "platform/Event.h"

template <class Widget> class QelFieldWidget : public Widget, public QelControl {
public:
    template <class... Args> explicit QelFieldWidget(Args&&... args) : Widget(std::forward<Args>(args)...) {
        Init(this);
    }

    bool HandleEvent(Event* event) override { return RouteLinkEvent(event) || Widget::HandleEvent(event); }
    void Draw() override {
        SetEnabled(QelControl::enabled);
        Widget::Draw();
    }
    void SetEnabled(bool on) override { Widget::SetEnabled(EffectiveEnabled(on)); }
};
