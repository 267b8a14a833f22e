// The Windows test of the Direct3D 11 and 9 back ends, run under Wine by tools/cross-d3d.sh:
// the device scenes compared with the OpenGL golden pictures (the Direct3D 11 programs
// compiled at run time from their GLSL sources), the run-time translation against the Linux
// cross-compiler's, a program known only as GLSL drawn, the run-time compile's failures, two
// windows on one Direct3D 11 device, the start-up fallback chain and the error paths.
//
// usage: qel_d3d_backends_test <golden folder> <HLSL text folder> <output folder>
//        (the text folder holds each program's GLSL sources beside its HLSL texts)
//        qel_d3d_backends_test --lose-device <log file>   (the child run of the lost-device check)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "graphics/Matrix4.h"
#include "graphics/TBuffer.h"
#include "graphics/TFramebuffer.h"
#include "graphics/TShader.h"
#include "graphics/TTexture.h"
#include "graphics/graphicslib/DeviceMessageBox.h"
#include "graphics/graphicslib/backends/GraphicsStart.h"
#include "graphics/graphicslib/subsystemDX11/DX11DeviceState.h"
#include "graphics/graphicslib/subsystemDX11/TBufferDX11.h"
#include "graphics/graphicslib/subsystemDX11/TGraphicsSubSystemDX11.h"
#include "graphics/graphicslib/subsystemDX9/DX9DeviceState.h"
#include "graphics/graphicslib/subsystemDX9/TGraphicsSubSystemDX9.h"
#include "graphics/shadercross/GlslProgram.h"
#include "graphics/shadercross/ShaderTarget.h"
#include "graphics/shadercross/TranslateShader.h"
#include "tests/graphics/graphicslib/HlslRecordCompiler.h"
#include "tests/graphics/graphicslib/TestSupport.h"
#include "tests/graphics/scenes/DeviceScenes.h"

namespace {

// A channel may be this far from the OpenGL value, and only edge pixels may differ more.
constexpr int32_t kChannelTolerance = 3;
// At zero, a single channel beyond the tolerance fails the scene.
constexpr int32_t kMaxWrongChannels = 0;

struct Paths {
    std::string golden, texts, output;
};

// A file that cannot be opened gives an empty string rather than an error, so callers notice it
// when parsing or searching the text. Binary mode keeps the line ends as they are in the file.
std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every program of the text folder compiled for the target; what fails is listed.
std::map<std::string, std::string> CompilePrograms(const std::string& folder, const std::string& target) {
    // Holds only the programs that compiled. A failure is printed and not counted as a failed
    // check, because CheckRuntimeCompile later compares this set with what the back end itself can
    // build.
    std::map<std::string, std::string> containers;
    std::string compiled, failed;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "\\*.hlsltext").c_str(), &found);
    // FindFirstFileA already delivers the first match, so the loop handles it before asking for
    // the next. With no match the handle is invalid and the body does not run.
    for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found)) {
        const std::string file = found.cFileName;
        // Cuts off the 9 characters of ".hlsltext": "color.hlsltext" becomes "color", the key
        // under which the programs are looked up.
        const std::string name = file.substr(0, file.size() - 9);
        std::string container, error;
        if (CompileHlslContainer(ReadText(folder + "\\" + file), target, container, error)) {
            containers[name] = container;
            compiled += " " + name;
        } else {
            failed += "\n  " + name + ": " + error;
        }
    }
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
    std::printf("%s compiled:%s\n%s not compiled:%s\n", target.c_str(), compiled.c_str(), target.c_str(),
                failed.empty() ? " none" : failed.c_str());
    return containers;
}

using ShaderMaker = std::function<std::unique_ptr<TShader>(const std::string&)>;

// Each program made the way the container loader of the back end makes it.
ShaderMaker LoadedFrom(TGraphicsSubSystem& device, const std::map<std::string, std::string>& programs) {
    // The maker holds references, so the device and the map must outlive it. An unknown name gives
    // null, and the same holds for CompiledFrom.
    return [&device, &programs](const std::string& name) -> std::unique_ptr<TShader> {
        const auto found = programs.find(name);
        if (found == programs.end()) return nullptr;
        std::unique_ptr<TShader> shader(device.CreateShader());
        shader->LoadBinary(found->second, name);
        return shader;
    };
}

// The GLSL sources of a program of the text folder and the HLSL texts the Linux
// cross-compiler made of them.
struct ProgramSources {
    std::string fragment, vertex, texts;
};

std::map<std::string, ProgramSources> ReadProgramSources(const std::string& folder) {
    std::map<std::string, ProgramSources> programs;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "\\*.hlsltext").c_str(), &found);
    for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found)) {
        const std::string file = found.cFileName;
        const std::string path = folder + "\\" + file.substr(0, file.size() - 9);
        // The three files of a program share one base name. If a source file cannot be read its
        // text is empty, which comes to light when the program is parsed or compiled.
        programs[file.substr(0, file.size() - 9)] =
            ProgramSources{ReadText(path + ".frag"), ReadText(path + ".vert"), ReadText(path + ".hlsltext")};
    }
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
    return programs;
}

// The Windows build's glslang and cross-compiler write, for every program, the HLSL text
// that the Linux build wrote for the same GLSL.
void CheckRuntimeTranslation(const std::map<std::string, ProgramSources>& programs) {
    std::string differing;
    for (const auto& [name, sources] : programs) {
        Hlsl4Texts written;
        GlslProgram program;
        std::string error;
        // The texts are read first, and the parse is skipped if that fails. An empty error
        // therefore means that the stored HLSL was not usable, and a filled one comes from the
        // GLSL parser.
        if (!ReadHlsl4Texts(sources.texts, written) ||
            !program.Parse(sources.vertex, sources.fragment, error)) {
            differing += " " + name + " (" + (error.empty() ? "no hlsl4 texts" : error) + ")";
            continue;
        }
        ShaderInfoSink pixel, vertex;
        // Stage(true) is the fragment stage and Stage(false) the vertex stage. The texts must
        // match character for character, so a difference in spacing also counts.
        if (TranslateShader(program.Stage(true), pixel, true, SHADER_TARGET_HLSL4, false) != written.pixel ||
            TranslateShader(program.Stage(false), vertex, true, SHADER_TARGET_HLSL4, false) != written.vertex)
            differing += " " + name;
    }
    // An empty program list fails as well, so a wrong folder cannot pass as full agreement.
    Check(!programs.empty() && differing.empty(),
          "dx11 the run-time front end translates every program as the Linux cross-compiler does",
          differing.empty() ? std::to_string(programs.size()) + " programs" : "differ:" + differing);
}

// Each program compiled from its GLSL sources by the back end at run time.
ShaderMaker CompiledFrom(TGraphicsSubSystem& device, const std::map<std::string, ProgramSources>& programs) {
    return [&device, &programs](const std::string& name) -> std::unique_ptr<TShader> {
        const auto found = programs.find(name);
        if (found == programs.end()) return nullptr;
        std::unique_ptr<TShader> shader(device.CreateShader());
        // Compile takes the fragment source before the vertex source. A failure gives null here
        // instead of an unusable shader, so a scene can see that its program is not available.
        if (!shader->Compile(found->second.fragment.c_str(), found->second.vertex.c_str(), nullptr, nullptr))
            return nullptr;
        return shader;
    };
}

// Every program through the back end's run-time compile; it builds what the test's own call
// of the system compiler built from the same texts, and each failure says why.
void CheckRuntimeCompile(TGraphicsSubSystem& device, const std::map<std::string, ProgramSources>& programs,
                         const std::map<std::string, std::string>& loaded, LogCapture& log) {
    std::string compiled, failed;
    bool same = true;
    for (const auto& [name, sources] : programs) {
        // The mark limits the text read afterwards to what this one compile logged, so an earlier
        // message cannot explain a later failure.
        const size_t mark = log.Mark();
        std::unique_ptr<TShader> shader(device.CreateShader());
        const bool ok = shader->Compile(sources.fragment.c_str(), sources.vertex.c_str(), nullptr, nullptr);
        const std::string logged = log.Since(mark);
        if (ok && shader->IsValid()) {
            compiled += " " + name;
        } else {
            // Shows only the compiler's own line when there is one, from "shader(tmp)" to the line
            // end, and otherwise all that was logged. Without a line end the length is very large,
            // and substr stops at the end of the text.
            const size_t message = logged.find("shader(tmp)");
            failed +=
                "\n  " + name + ": " +
                (message == std::string::npos ? logged
                                              : logged.substr(message, logged.find('\n', message) - message));
        }
        // Success must agree with the set built by the direct compiler call, in both directions. A
        // program that fails in both places is accepted, but only if the back end logged
        // something.
        same = same && (ok && shader->IsValid()) == (loaded.count(name) == 1) && (ok || !logged.empty());
    }
    std::printf("hlsl4 compiled at run time:%s\nhlsl4 not compiled at run time:%s\n", compiled.c_str(),
                failed.empty() ? " none" : failed.c_str());
    Check(same, "dx11 Compile builds the programs the system compiler builds, and logs why the others fail");
}

// A program that exists only as GLSL here: the back end translates it, the system's
// compiler compiles it and it draws its gradient, red rising from left to right over the
// uniform's green.
void CheckGlslDrawnAtRunTime(TGraphicsSubSystem& device, const Paths& paths) {
    // The vertices are already in clip space, so no projection is needed. The varying maps x from
    // -1..1 to 0..1: the left edge gives 0 * 255 and the right edge 1 * 255 for red.
    const char* const vertex = "attribute vec2 position;\n"
                               "varying float shade;\n"
                               "void main() {\n"
                               "    shade = position.x * 0.5 + 0.5;\n"
                               "    gl_Position = vec4(position, 0.0, 1.0);\n"
                               "}\n";
    const char* const fragment = "uniform vec4 tint;\n"
                                 "varying float shade;\n"
                                 "void main() {\n"
                                 "    gl_FragColor = vec4(shade, tint.g, 0.0, 1.0);\n"
                                 "}\n";
    std::unique_ptr<TShader> shader(device.CreateShader());
    if (!Check(shader->Compile(fragment, vertex, nullptr, nullptr) && shader->IsValid(),
               "dx11 a program given as GLSL at run time compiles"))
        return;
    shader->SetVec4("tint", 0, 0.5f, 0, 1);
    device.BeginFrame();
    device.SetBlendFunc(BLEND_ONE, BLEND_ZERO, 0, 0);
    device.SetClearColor(0, 0, 0, 1);
    device.Clear(false);
    // Two triangles of bare positions, 8 bytes per vertex, that cover the whole window.
    const float vertices[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    std::unique_ptr<TBuffer> buffer(device.CreateBuffer(false, true, sizeof vertices));
    buffer->SetData(sizeof vertices, vertices);
    const VertexAttribute position{shader->GetAttribLocation("position"), 0, 8, 2, COMPONENT_FLOAT, 1};
    shader->Bind();
    device.BindVertexBuffer(&position);
    buffer->Bind();
    device.DrawTriangles(0, 6);
    ScenePicture picture;
    picture.width = picture.height = kSceneSize;
    picture.rgb.resize(size_t(kSceneSize) * kSceneSize * 3);
    // Read before Present, because a swap chain's back buffer need not keep its picture
    // afterwards.
    device.ReadPixels(0, 0, kSceneSize, kSceneSize, picture.rgb.data());
    device.Present();
    WriteScenePpm(paths.output + "\\dx11-glsl-at-run-time.ppm", picture);
    // Points at pixel x of the middle row, away from the upper and lower edges.
    const auto at = [&picture](int32_t x) {
        return picture.rgb.data() + (size_t(kSceneSize / 2) * kSceneSize + x) * 3;
    };
    const uint8_t* left = at(0);
    const uint8_t* right = at(kSceneSize - 1);
    const auto roughly = [](int32_t value, int32_t expected) { return std::abs(value - expected) <= 3; };
    // Colours are taken at pixel centres. In a window 64 pixels wide the first centre gives 0.5 /
    // 64 * 255, about 2, and the last 63.5 / 64 * 255, about 253. The green of 0.5 gives about 128
    // on both sides.
    Check(roughly(left[0], 2) && roughly(right[0], 253) && roughly(left[1], 128) && roughly(right[1], 128) &&
              left[2] == 0,
          "dx11 a program given as GLSL at run time draws its picture",
          "left " + std::to_string(left[0]) + "," + std::to_string(left[1]) + "," + std::to_string(left[2]) +
              " right " + std::to_string(right[0]) + "," + std::to_string(right[1]) + "," +
              std::to_string(right[2]));
}

// What makes a run-time compile fail, each with the log line that says so.
void CheckRuntimeCompileErrors(TGraphicsSubSystem& device,
                               const std::map<std::string, ProgramSources>& programs, LogCapture& log) {
    const auto color = programs.find("color");
    if (color == programs.end()) {
        std::printf("SKIP dx11 Compile errors: no color program\n");
        return;
    }
    // This state is shared by the back end's later compiles. The two names are saved here and put
    // back after each case, so a case that changes one cannot affect the next or the scenes drawn
    // afterwards.
    DX11DeviceState& state = DX11State();
    const char* const module = state.compilerModule;
    const char* const entry = state.compileEntry;
    const std::string& vertex = color->second.vertex;
    const std::string& fragment = color->second.fragment;
    struct Case {
        const char* name;
        std::string fragment;
        std::function<void()> set;
        const char* logged;
    };
    // The cases stop at successive stages: parsing, linking, loading the module, finding the
    // entry, compiling the HLSL. The second has no main in its fragment stage. The last uses
    // cbuffer as a variable name, which GLSL allows but HLSL reserves, so only the system compiler
    // objects.
    const Case cases[] = {
        {"with GLSL that glslang rejects", "uniform vec4 color;\nvoid main() { gl_FragColor = colour; }\n",
         [] {}, "'colour' : undeclared identifier"},
        {"with stages that do not link", "uniform vec4 color;\nvoid paint() { gl_FragColor = color; }\n",
         [] {}, "Missing entry point"},
        {"without the compiler module", fragment, [&] { state.compilerModule = "qel_no_such_compiler.dll"; },
         "need qel_no_such_compiler.dll, which could not be loaded"},
        {"without the compile entry", fragment, [&] { state.compileEntry = "NoSuchCompile"; },
         "need NoSuchCompile, which d3dcompiler_47.dll lacks"},
        {"with HLSL the compiler rejects",
         "uniform vec4 color;\nvoid main() { float cbuffer = 1.0; gl_FragColor = color * cbuffer; }\n", [] {},
         "shader(tmp)"},
    };
    for (const Case& test : cases) {
        // Takes effect before the shader is created, so the compile below sees the changed module
        // or entry name.
        test.set();
        const size_t mark = log.Mark();
        std::unique_ptr<TShader> shader(device.CreateShader());
        const bool ok = shader->Compile(test.fragment.c_str(), vertex.c_str(), nullptr, nullptr);
        const std::string logged = log.Since(mark);
        state.compilerModule = module;
        state.compileEntry = entry;
        // Three things must hold: Compile reports failure, the shader stays invalid, and the log
        // since the mark names the expected cause.
        Check(!ok && !shader->IsValid() && logged.find(test.logged) != std::string::npos,
              std::string("dx11 Compile fails ") + test.name + " and says why", logged);
    }
}

void RunScenes(TGraphicsSubSystem& device, const std::string& backEnd, const ShaderMaker& make,
               const Paths& paths) {
    SceneContext context{device, make};
    const bool dx9 = backEnd == "dx9";
    for (const DeviceScene& scene : DeviceScenes()) {
        const std::string name = backEnd + " scene " + scene.name;
        // Direct3D 9 scenes that need a scissor are skipped and not failed, so the output shows
        // what was left out.
        if (scene.scissor && dx9) {
            std::printf("SKIP %s: the device has no scissor\n", name.c_str());
            continue;
        }
        ScenePicture picture, golden;
        // A scene that cannot be drawn is printed as skipped and does not raise the failure count.
        // Whether programs compile is checked separately.
        if (!scene.draw(context, picture)) {
            std::printf("SKIP %s: a program it needs did not compile\n", name.c_str());
            continue;
        }
        // Written before the golden picture is read, so the drawn picture can be looked at even
        // when the comparison fails or there is nothing to compare it with.
        WriteScenePpm(paths.output + "\\" + backEnd + "-" + scene.name + ".ppm", picture);
        if (!Check(ReadScenePpm(paths.golden + "\\" + scene.name + ".ppm", golden),
                   name + " has a golden picture"))
            continue;
        const int32_t wrong = CountWrongChannels(picture, golden, kChannelTolerance);
        Check(wrong <= kMaxWrongChannels, name + " equals the OpenGL picture",
              std::to_string(wrong) + " channels off");
    }
}

void CheckTwoWindows(TGraphicsSubSystemDX11& device) {
    TestWindow second(48, 32);
    // A window object without a native handle. AddWindow must answer 0 for it, and the real window
    // must then still get index 1, which shows that no slot was used up.
    SDL_Window empty;
    Check(device.AddWindow(&empty) == 0, "dx11 AddWindow without a handle adds nothing");
    const int32_t index = device.AddWindow(second.Window());
    Check(index == 1, "dx11 AddWindow gives the second window index 1");
    // Drawing and reading both go to the window selected by SetCurrentWindow, so both helpers
    // select theirs first.
    const auto fill = [&](int32_t window, float r, float g, float b) {
        device.SetCurrentWindow(window);
        device.BeginFrame();
        device.SetClearColor(r, g, b, 1);
        device.Clear(false);
    };
    const auto uniform = [&](int32_t window, int32_t width, int32_t height, const uint8_t(&rgb)[3]) {
        device.SetCurrentWindow(window);
        // Filled with 7, a value in neither expected colour, so a read that reports success
        // without writing cannot pass.
        std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 3, 7);
        if (!device.ReadPixels(0, 0, width, height, pixels.data())) return false;
        // The bytes repeat red, green, blue, so i % 3 picks the expected channel for each
        // position.
        for (size_t i = 0; i < pixels.size(); ++i)
            if (pixels[i] != rgb[i % 3]) return false;
        return true;
    };
    // The second window is painted first and read after the first window has been painted. A
    // shared back buffer would show blue there instead of green.
    fill(1, 0, 1, 0);
    fill(0, 0, 0, 1);
    Check(uniform(1, 48, 32, {0, 255, 0}), "dx11 the second window keeps its own picture");
    Check(uniform(0, 64, 64, {0, 0, 255}), "dx11 the first window keeps its own picture");
    device.SetCurrentWindow(1);
    device.Present();
    // Removed while its TestWindow still exists. The read that follows, with no other window
    // selected in between, must fail because the swap chain is gone.
    device.RemoveWindow(1);
    std::vector<uint8_t> pixels(48 * 32 * 3);
    Check(!device.ReadPixels(0, 0, 48, 32, pixels.data()), "dx11 RemoveWindow releases the swap chain");
    // The later checks draw to the main window, so it is selected again before this function ends.
    device.SetCurrentWindow(0);
}

void CheckDx11Buffers(TGraphicsSubSystemDX11& device) {
    const uint8_t bytes[64] = {};
    std::unique_ptr<TBufferDX11> dynamic(static_cast<TBufferDX11*>(device.CreateBuffer(false, true, 32)));
    // One byte more than the capacity of 32 forces a new buffer, and the new capacity is 33 + 16 =
    // 49.
    dynamic->SetData(33, bytes);
    Check(dynamic->GetCapacity() == 49, "dx11 a dynamic buffer grows to the size and 16 bytes",
          std::to_string(dynamic->GetCapacity()));
    std::unique_ptr<TBufferDX11> fixed(static_cast<TBufferDX11*>(device.CreateBuffer(true, false, 16)));
    fixed->SetData(16, bytes);
    ID3D11Buffer* first = fixed->GetBuffer();
    // The second, larger upload must be ignored: the same Direct3D buffer stays, still with its
    // capacity of 16.
    fixed->SetData(64, bytes);
    Check(first && fixed->GetBuffer() == first && fixed->GetCapacity() == 16,
          "dx11 a static buffer keeps its first content");
}

// A texture taken from a framebuffer keeps the colour texture after the framebuffer is gone.
void CheckTakenTexture(TGraphicsSubSystemDX11& device, const ShaderMaker& make) {
    std::unique_ptr<TShader> shader = make("textured");
    if (!shader) {
        std::printf("SKIP dx11 TakeTexture: the textured program did not compile\n");
        return;
    }
    std::unique_ptr<TFramebuffer> target(device.CreateFramebuffer());
    target->Create(true, false, false, 4, 4, false);
    target->Bind();
    device.SetClearColor(1, 0.5f, 0, 1);
    device.Clear(false);
    // The caller takes ownership here, and the framebuffer is destroyed before the texture is
    // drawn. A texture that depended on it would not give the cleared colour.
    std::unique_ptr<TTexture> taken(target->TakeTexture());
    target.reset();
    shader->SetMatrix4("mvp_mat", Matrix4::Identity());
    // White leaves the texel as it is, and with the identity matrix the positions are used
    // directly as clip space.
    shader->SetVec4("color", 1, 1, 1, 1);
    device.BeginFrame();
    device.SetBlendFunc(BLEND_ONE, BLEND_ZERO, 0, 0);
    device.SetClearColor(0, 0, 0, 1);
    device.Clear(false);
    taken->Bind(0);
    const float vertices[] = {-1, -1, 0, 0, 1, -1, 1, 0, 1, 1, 1, 1, -1, -1, 0, 0, 1, 1, 1, 1, -1, 1, 0, 1};
    std::unique_ptr<TBuffer> buffer(device.CreateBuffer(false, true, sizeof vertices));
    buffer->SetData(sizeof vertices, vertices);
    const VertexAttribute position{0, 0, 16, 2, COMPONENT_FLOAT, 1};
    shader->Bind();
    device.BindVertexBuffer(&position);
    device.DrawTriangles(0, 6);
    uint8_t pixel[3] = {};
    device.ReadPixels(kSceneSize / 2, kSceneSize / 2, 1, 1, pixel);
    device.Present();
    // The cleared green of 0.5 is 127.5 in eight bits, so both 127 and 128 are accepted. Red and
    // blue are exact.
    Check(taken->IsValid() && pixel[0] == 255 && pixel[1] >= 127 && pixel[1] <= 128 && pixel[2] == 0,
          "dx11 a taken texture outlives its framebuffer",
          std::to_string(pixel[0]) + "," + std::to_string(pixel[1]) + "," + std::to_string(pixel[2]));
}

// The swap chain's buffers follow the surface size; the window's picture then reads back whole.
void CheckResize(TGraphicsSubSystemDX11& device) {
    device.SetSurfaceSize(kSceneSize / 2, kSceneSize / 2, false);
    device.BeginFrame();
    device.SetClearColor(1, 1, 0, 1);
    device.Clear(false);
    // Sized for the halved surface. The first and last pixels are both checked for yellow, which
    // shows that the read reached the end of the new buffers.
    std::vector<uint8_t> pixels(size_t(kSceneSize / 2) * size_t(kSceneSize / 2) * 3);
    const bool read = device.ReadPixels(0, 0, kSceneSize / 2, kSceneSize / 2, pixels.data());
    device.Present();
    Check(read && pixels.front() == 255 && pixels[2] == 0 && pixels.back() == 0 &&
              pixels[pixels.size() - 2] == 255,
          "dx11 SetSurfaceSize resizes the swap chain");
    // The checks that follow share this device and window, so the full size is restored.
    device.SetSurfaceSize(kSceneSize, kSceneSize, false);
}

void CheckDx11Errors(TGraphicsSubSystemDX11& device, LogCapture& log) {
    size_t mark = log.Mark();
    std::unique_ptr<TTexture> texture(device.CreateTexture());
    // A side of 20000 is beyond the 16384 that the device reports as its limit, so the creation
    // must fail, leave the texture invalid and log the size.
    texture->Create(false, false, false, false, 4, 20000, 20000);
    const std::string logged = log.Since(mark);
    Check(!texture->IsValid() && logged.find("dx11: failed to CreateTexture2D ") != std::string::npos &&
              logged.find(" 20000x20000") != std::string::npos,
          "dx11 an oversized texture logs and stays invalid", logged);

    mark = log.Mark();
    std::unique_ptr<TShader> shader(device.CreateShader());
    // The record announces 99999 bytes and only the five of "short" follow. The loader must
    // compare the length with what is there before it reads.
    const bool loaded = shader->LoadBinary("QSBIN\nhlsl4;ps;0;99999;short", "bad.bin");
    Check(!loaded && !shader->IsValid() &&
              log.Since(mark).find("Shader Binary incompatible bad.bin") != std::string::npos,
          "dx11 a record longer than its container is refused");

    mark = log.Mark();
    // Emptied first, so the check below sees only a box raised by this failure and not one left by
    // an earlier step.
    LastMessageBox() = ShownMessageBox();
    std::string thrown;
    try {
        // Direct3D 11 does not create buffers of zero bytes, which makes this a dependable way to
        // reach the error path. The failure must be logged, shown in a message box and thrown.
        std::unique_ptr<TBuffer> buffer(device.CreateBuffer(false, true, 0));
    } catch (const std::runtime_error& error) {
        thrown = error.what();
    }
    const std::string reported = log.Since(mark);
    // A match of rfind at position 0 means that the text starts with the prefix. The error code
    // behind it is left open.
    Check(thrown == "d3d error" && reported.find("dx11: CreateBuffer failed ") != std::string::npos &&
              reported.find("TBufferDX11.cpp ") != std::string::npos && LastMessageBox().caption.empty() &&
              LastMessageBox().text.rfind("DX Error ", 0) == 0,
          "dx11 a failed buffer creation is reported and thrown", reported);
}

// The counterpart of the Direct3D 11 checks: an oversized texture stays invalid and is logged, and
// a binary record that claims 99999 bytes is refused.
void CheckDx9Errors(TGraphicsSubSystemDX9& device, LogCapture& log) {
    Check(device.GetMaxTextureSize() == 16384 && device.GetShaderProfile().empty(),
          "dx9 reports 16384 and no shader profile");
    size_t mark = log.Mark();
    std::unique_ptr<TTexture> texture(device.CreateTexture());
    texture->Create(false, false, false, false, 4, 20000, 20000);
    const std::string logged = log.Since(mark);
    Check(!texture->IsValid() && logged.find("dx9: failed to CreateTexture ") != std::string::npos,
          "dx9 an oversized texture logs and stays invalid", logged);
    mark = log.Mark();
    std::unique_ptr<TShader> shader(device.CreateShader());
    const bool loaded = shader->LoadBinary("QSBIN\nhlsl3;ps;0;99999;short", "bad.bin");
    Check(!loaded && !shader->IsValid() &&
              log.Since(mark).find("Shader Binary incompatible bad.bin") != std::string::npos,
          "dx9 a record longer than its container is refused");
}

// Handling a lost device ends the process, so it runs in a child started from this same program.
// The child's exit code and log file are the only results that come back.
void CheckLostDevice(const std::string& program, const std::string& output) {
    const std::string logPath = output + "\\lost-device.log";
    // The quotes keep paths with spaces together. The string is not const because CreateProcessA
    // takes a writable command line.
    std::string command = "\"" + program + "\" --lose-device \"" + logPath + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    DWORD exitCode = 0;
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
        // Waits at most 60 seconds. A child still running then reports STILL_ACTIVE, 259, as its
        // exit code, and one that could not be started leaves 0, so neither passes for the
        // expected 1.
        WaitForSingleObject(process.hProcess, 60000);
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    const std::string logged = ReadText(logPath);
    Check(exitCode == 1 && logged.find("device lost: ") != std::string::npos,
          "dx11 a lost device ends the run with exit code 1 and its log line",
          "exit " + std::to_string(exitCode));
}

int LoseDevice(const std::string& logPath) {
    LogCapture log(logPath);
    TestWindow window(64, 64);
    SetApplicationWindow(window.Window());
    TGraphicsSubSystemDX11 device;
    if (!device.Init(64, 64, 64, 64)) return 3;
    // Hands over the result that Present gives for a removed device, so no real loss is needed.
    // This call should end the process with code 1. The codes 3 for a failed Init and 0 for a call
    // that returns are different, so the parent can tell them apart.
    TGraphicsSubSystemDX11::CheckPresentResult(DXGI_ERROR_DEVICE_REMOVED);
    return 0;
}

// Takes the place of the OpenGL factory, so a start that fell through to the last step would yield
// null and not a Direct3D 9 device.
TGraphicsSubSystem* NoOpenGL() {
    return nullptr;
}

void CheckFallbackChain(LogCapture& log) {
    // The entry point is looked up by this name, so an unknown name makes device creation fail as
    // it would on a system without Direct3D 11.
    DX11State().createDeviceEntry = "NoSuchEntry";
    size_t mark = log.Mark();
    std::unique_ptr<TGraphicsSubSystem> device(
        StartGraphicsSubSystem(GraphicsBackEnd::Direct3D11, 64, 64, 64, 64, NoOpenGL));
    std::string logged = log.Since(mark);
    Check(dynamic_cast<TGraphicsSubSystemDX9*>(device.get()) != nullptr &&
              logged.find("No D3D11CreateDeviceAndSwapChain function found - aborting!") !=
                  std::string::npos &&
              logged.find("DX11 failed to initialize, trying DX9") != std::string::npos,
          "a Direct3D 11 device that cannot be made falls back to Direct3D 9", logged);
    // Released before the next start. The reset further down runs StartGraphicsSubSystem before it
    // drops the old device, so two would otherwise exist at once.
    device.reset();

    // Static, so the lambda can set it without a capture, which lets the lambda serve as a plain
    // function like NoOpenGL.
    static bool openGLAsked = false;
    // The Direct3D 11 name is still the unknown one, so both steps fail now and the chain has to
    // ask for OpenGL.
    DX9State().createEntry = "NoSuchEntry";
    mark = log.Mark();
    device.reset(StartGraphicsSubSystem(GraphicsBackEnd::Direct3D11, 64, 64, 64, 64, [] {
        openGLAsked = true;
        return static_cast<TGraphicsSubSystem*>(nullptr);
    }));
    logged = log.Since(mark);
    Check(!device && openGLAsked &&
              logged.find("No Direct3DCreate9 function found - aborting!") != std::string::npos &&
              logged.find("DX9 failed to initialize, trying GL") != std::string::npos,
          "with both Direct3D devices failing start-up asks for OpenGL", logged);
    // Both names live in shared state, so the real ones are put back once the chain has been
    // tried.
    DX11State().createDeviceEntry = "D3D11CreateDeviceAndSwapChain";
    DX9State().createEntry = "Direct3DCreate9";
}

} // namespace

int main(int argc, char** argv) {
    // Installed before anything else, in the child run too, so errors are recorded and no dialog
    // waits for a click in an unattended run.
    SetDeviceMessageBox(RecordMessageBox);
    // The child run has only two arguments and must be recognised before the count check below,
    // which would turn it away with the usage text.
    if (argc == 3 && std::string(argv[1]) == "--lose-device") return LoseDevice(argv[2]);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <golden folder> <HLSL text folder> <output folder>\n", argv[0]);
        return 2;
    }
    const Paths paths{argv[1], argv[2], argv[3]};
    LogCapture log(paths.output + "\\test.log");
    // Declared outside the blocks below, so the window outlives both devices that draw into it.
    TestWindow window(kSceneSize, kSceneSize);
    SetApplicationWindow(window.Window());

    // For Direct3D 11 these containers only serve as the reference for the run-time compile, as
    // its scenes are drawn from the GLSL sources. The hlsl3 containers are what the Direct3D 9
    // scenes load.
    const std::map<std::string, std::string> hlsl4 = CompilePrograms(paths.texts, "hlsl4");
    const std::map<std::string, ProgramSources> sources = ReadProgramSources(paths.texts);
    const std::map<std::string, std::string> hlsl3 = CompilePrograms(paths.texts, "hlsl3");
    {
        // The block ends this device before the Direct3D 9 one is created on the same window. If
        // it cannot be created, the checks that need it are left out and one failure is counted.
        TGraphicsSubSystemDX11 device;
        if (Check(device.Init(kSceneSize, kSceneSize, kSceneSize, kSceneSize), "dx11 device created")) {
            std::printf("dx11 renderer: %s\n", device.GetRendererInfo().c_str());
            // Sizes of zero show that a repeated Init returns early with success and does not set
            // the device up again.
            Check(device.Init(0, 0, 0, 0), "dx11 Init again returns true");
            CheckRuntimeTranslation(sources);
            CheckRuntimeCompile(device, sources, hlsl4, log);
            CheckGlslDrawnAtRunTime(device, paths);
            CheckRuntimeCompileErrors(device, sources, log);
            RunScenes(device, "dx11", CompiledFrom(device, sources), paths);
            Check(device.GetMaxTextureSize() == 16384 && device.GetShaderProfile().empty(),
                  "dx11 reports 16384 and no shader profile");
            CheckDx11Buffers(device);
            CheckTakenTexture(device, CompiledFrom(device, sources));
            CheckTwoWindows(device);
            CheckResize(device);
            CheckDx11Errors(device, log);
        }
    }
    {
        TGraphicsSubSystemDX9 device;
        if (Check(device.Init(kSceneSize, kSceneSize, kSceneSize, kSceneSize), "dx9 device created")) {
            device.SetSurfaceSize(kSceneSize, kSceneSize, false);
            std::printf("dx9 renderer: %s", device.GetRendererInfo().c_str());
            RunScenes(device, "dx9", LoadedFrom(device, hlsl3), paths);
            CheckDx9Errors(device, log);
            const size_t mark = log.Mark();
            std::unique_ptr<TShader> shader(device.CreateShader());
            // The Direct3D 9 scenes load precompiled containers because this back end refuses to
            // compile at run time. The refusal must be logged.
            Check(!shader->Compile("void main() {}", "void main() {}", nullptr, nullptr) &&
                      log.Since(mark).find("SubSystem doesn't support runtime shaders") != std::string::npos,
                  "dx9 has no run-time shader compilation");
        }
    }
    // Runs after both devices are gone, because it creates its own and changes the shared entry
    // names while it does so.
    CheckFallbackChain(log);
    CheckLostDevice(argv[0], paths.output);
    std::printf("%d failed\n", FailureCount());
    // 0 means that all checks passed, 1 that at least one failed; the usage error above returns 2.
    return FailureCount() == 0 ? 0 : 1;
}
