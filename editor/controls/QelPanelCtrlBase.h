// QelPanelCtrlBase: the binding on a container, the base of the field controls made of
// several widgets. Subclasses read and write their value kind and route link events.
#pragma once

#include <string>

#include "editor/objects/QelControl.h"
#include "gui/core/Container.h"

class QelPanelCtrlBase : public Container, public QelControl {
public:
    explicit QelPanelCtrlBase(const std::string& skinClass) : Container(skinClass) { Init(this); }

    void SetEnabled(bool on) override { Container::SetEnabled(EffectiveEnabled(on)); }
};
