# The Windows cross build: the device interface, the shader container reader, the small
# part of platform/ they use (with Windows forms of the log and of run-time libraries), the
# shader cross-compiler on a glslang of its own, the Direct3D 11 and 9 back ends and their test
# program. Nothing else of the tree builds here.
set(QEL_WINDOWS_PLATFORM_SOURCES
  platform/wxString.cpp platform/WideFormat.cpp platform/PathFunctions.cpp
  platform/windows/MessageLogWin32.cpp platform/windows/DynamicLibraryFunctionsWin32.cpp
  platform/windows/SDLWindowWin32.cpp)
set(QEL_WINDOWS_GRAPHICS_SOURCES
  graphics/TGraphicsSubSystem.cpp graphics/TShader.cpp graphics/TShaderConstantBuffer.cpp
  graphics/TShaderPicture.cpp graphics/ShaderBinary.cpp graphics/NameHash.cpp graphics/Matrix3.cpp
  graphics/Matrix4.cpp graphics/D3DCompilerLibrary.cpp graphics/CompileHlslStage.cpp)

# Static runtime: the program runs under Wine without the compiler's DLLs beside it.
add_link_options(-static -static-libgcc -static-libstdc++)
qel_library(qel_platform SOURCES ${QEL_WINDOWS_PLATFORM_SOURCES})
qel_library(qel_graphics SOURCES ${QEL_WINDOWS_GRAPHICS_SOURCES} DEPENDS qel_platform)

# Debian packages glslang for Linux only: tools/cross-d3d.sh builds its static libraries for
# Windows from Debian's source and names the folder that holds them.
set(QEL_GLSLANG_ROOT "" CACHE PATH "glslang for Windows: include/ and lib/ of its static libraries")
if(NOT EXISTS "${QEL_GLSLANG_ROOT}/include/glslang/Public/ShaderLang.h")
  message(FATAL_ERROR "QEL_GLSLANG_ROOT (${QEL_GLSLANG_ROOT}) holds no glslang for Windows; tools/cross-d3d.sh builds one")
endif()
add_library(glslang::glslang INTERFACE IMPORTED)
set_target_properties(glslang::glslang PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${QEL_GLSLANG_ROOT}/include")
# In the order a static link needs them.
foreach(library glslang MachineIndependent GenericCodeGen OGLCompiler OSDependent)
  target_link_libraries(glslang::glslang INTERFACE "${QEL_GLSLANG_ROOT}/lib/lib${library}.a")
endforeach()
add_library(glslang::glslang-default-resource-limits INTERFACE IMPORTED)
target_link_libraries(glslang::glslang-default-resource-limits INTERFACE
  "${QEL_GLSLANG_ROOT}/lib/libglslang-default-resource-limits.a" glslang::glslang)

foreach(folder graphics/shadercross graphics/graphicslib graphics/graphicslib/subsystemDX11 graphics/graphicslib/subsystemDX9
        graphics/graphicslib/backends
        tests/graphics/graphicslib)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
    add_subdirectory(${folder})
  endif()
endforeach()
# At -O3, g++ 12 takes libstdc++'s own text joins in the cross-compiler for copies past any
# object's size (a false warning of that version); at -O2, as in the Linux build, it does not.
target_compile_options(qel_graphics_shadercross PRIVATE -O2)
