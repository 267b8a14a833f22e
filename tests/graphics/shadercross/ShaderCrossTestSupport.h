// Helpers of the cross-compiler tests: fixture programs parsed once, translations of a
// stage, and files of the test data.
#pragma once

#include <string>

#include "graphics/shadercross/GlslProgram.h"
#include "graphics/shadercross/ShaderInfoSink.h"

std::string ReadTextFile(const std::string& path);
// A program of the fixture folder (tests/data/graphics/shadercross/<name>.vert and .frag).
const GlslProgram& FixtureProgram(const std::string& name);
// Parses the two sources; fails the test when they do not link.
void ParseProgram(GlslProgram& program, const std::string& vertex, const std::string& fragment);
std::string Translate(const GlslProgram& program, bool fragment, int target, bool compile = false,
                      ShaderInfoSink* sink = nullptr);
