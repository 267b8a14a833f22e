// TPlayerAudioGenerators: the generator buses' script objects, made from the game's compiled
// Orvex classes derived from AudioSource. A generator fills a script array of 2050 floats through
// the class's FillBuffer under the script guard; the bus takes what it holds afterwards.
#pragma once

#include "audio/bus/AudioGenerator.h"

class TPlayerAudioGenerators final : public soundengine::AudioGeneratorFactory {
public:
    // Null when the class is not among the compiled game classes, has no compiled constructor,
    // no FillBuffer, or its constructor failed.
    std::unique_ptr<soundengine::AudioGenerator> Create(const std::string& className) override;
};
