// AudioPreview: one row of a mix container's child list: the child's name and its volume,
// pitch and low-pass as numbers.
#pragma once

#include "gui/core/Container.h"

class Label;
class Spinner;

class AudioPreview : public Container {
public:
    AudioPreview();

    Label* name;
    Spinner* volume;
    Spinner* pitch;
    Spinner* lowPass;
};
