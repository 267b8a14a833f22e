// The interface of a stage: its declarations in the target language and the layout record
// that the Direct3D back ends read to build vertex inputs and place constants.
#pragma once

#include <string>

#include "graphics/shadercross/THLSLTraverser.h"

// Components and alignment class of a type in the constants.
int ConstantComponentCount(const glslang::TType& type);
int ConstantAlignClass(const glslang::TType& type);
// The offset, in four-byte components, at which a value of that class and size starts.
int AlignConstantOffset(int offset, int alignClass, int size);
// The semantic of an input or output; texCoords counts the texture coordinates so far.
std::string SemanticFor(const std::string& name, bool pssl, int& texCoords, bool secondPosition);

// Writes the declarations of the traverser's globals and enters them in its name map;
// returns the layout record.
std::string WriteShaderDeclarations(THLSLTraverser& traverser);
