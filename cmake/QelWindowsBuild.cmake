# The Windows cross build: the device interface, the shader container reader, the small
# part of platform/ they use (with Windows forms of the log and of run-time libraries), the
# Direct3D 11 and 9 back ends and their test program. Nothing else of the tree builds here.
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
foreach(folder graphics/graphicslib graphics/graphicslib/subsystemDX11 graphics/graphicslib/subsystemDX9
        graphics/graphicslib/backends
        tests/graphics/graphicslib)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
    add_subdirectory(${folder})
  endif()
endforeach()
