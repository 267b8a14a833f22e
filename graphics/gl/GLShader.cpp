// OpenGL shader programs.
#include "graphics/gl/GLShader.h"

#include <algorithm>

#include <GL/glew.h>

#include "graphics/BuiltinShaderBlobs.h"
#include "graphics/Matrix3.h"
#include "graphics/Matrix4.h"
#include "graphics/ShaderBinary.h"
#include "graphics/TFramebuffer.h"
#include "graphics/TTexture.h"
#include "graphics/gl/GLBindingCache.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/wxFile.h"

namespace {

// Compiles, links and feeds one OpenGL program. LoadFile finds a container, LoadBinary takes the
// fragment and vertex sources out of it, and Compile turns them into a program. Value setters go
// through BoundLocation, which makes the program current and looks the name up in a cache.
// Pictures are merely recorded by the texture setters and reach texture units in BindTextures, so
// that has to run after them and before drawing. Program bindings go through GLBindingCache, which
// must be told when a program is deleted.
constexpr uint32_t kAttributeBuckets = 32;
constexpr uint32_t kUniformBuckets = 512;

// Logs a shader's or a program's info log at info level.
void CheckLog(uint32_t name) {
    GLint length = 0;
    if (glIsShader(name))
        glGetShaderiv(name, GL_INFO_LOG_LENGTH, &length);
    else if (glIsProgram(name))
        glGetProgramiv(name, GL_INFO_LOG_LENGTH, &length);
    else {
        QEL_LOG(LOG_ERROR, u"printlog: Not a shader or a program\n");
        return;
    }
    // The length reported by OpenGL counts the terminating zero, so 0 means there is no log at
    // all.
    if (length < 1) return;
    std::string log(size_t(length), '\0');
    GLsizei written = 0;
    if (glIsShader(name))
        glGetShaderInfoLog(name, length, &written, log.data());
    else
        glGetProgramInfoLog(name, length, &written, log.data());
    // The written count leaves out the terminator; cutting to it removes the trailing zero from
    // the string.
    log.resize(size_t(written));
    if (!log.empty() && GetLogLevel() > 1) LogPrintf(LOG_INFO, u"log: %s", Utf8ToWxString(log));
}

// Returns the shader name even when compilation fails, so that the caller can still log its
// messages and delete it. The flag is lowered on failure and not raised on success, which lets one
// flag gather the result of several stages.
uint32_t CompileStage(GLenum type, const char* source, bool& ok) {
    const uint32_t shader = glCreateShader(type);
    const GLint length = GLint(std::char_traits<char>::length(source));
    glShaderSource(shader, 1, &source, &length);
    glCompileShader(shader);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE) ok = false;
    return shader;
}

} // namespace

GLShader::GLShader() : attributeLocations(kAttributeBuckets), uniformLocations(kUniformBuckets) {}

GLShader::~GLShader() {
    textures.clear();
    DeleteObjects();
}

// Returns the object to its state before Compile, which can then run again. Cached locations and a
// waiting matrix go too, because locations belong to one linked program. Names of 0 are skipped,
// so a partly built program can be passed through here.
void GLShader::DeleteObjects() {
    if (program != 0) {
        // The next program may get the same name; with the old one still recorded as current, its
        // glUseProgram would be skipped.
        GLBindingCache::ForgetProgram(program);
        glDeleteProgram(program);
    }
    for (uint32_t shader : {fragmentShader, vertexShader, geometryShader})
        if (shader != 0) glDeleteShader(shader);
    program = fragmentShader = vertexShader = geometryShader = 0;
    attributeLocations.Clear();
    uniformLocations.Clear();
    matrixPending = false;
}

// Built-in containers take precedence over a file of the same name.
bool GLShader::LoadFile(const std::string& name) {
    std::string text;
    if (!LoadBuiltinShaderBlob(name, text)) text = ReadFileToString(name.c_str());
    return LoadBinary(text, name);
}

// Both stages must be present; if either is missing nothing has been compiled yet and the shader
// stays as it was.
bool GLShader::LoadBinary(const std::string& container, const std::string& name) {
    ShaderBinaryEntry fragment, vertex;
    if (!ReadShaderBinaryEntry(container, name, "glsl", "ps", fragment)) return false;
    if (!ReadShaderBinaryEntry(container, name, "glsl", "vs", vertex)) return false;
    return Compile(fragment.code.c_str(), vertex.code.c_str(), nullptr, nullptr);
}

// Each source may be null, which leaves that stage out. All stages are compiled and logged before
// the result is judged, so one failing stage does not hide the messages of another.
bool GLShader::Compile(const char* fragment, const char* vertex, const char* geometry, const char* varying) {
    // Refusing here keeps the existing program and its shader names from being overwritten and
    // lost.
    if (program != 0) return false;
    bool ok = true;
    if (fragment) fragmentShader = CompileStage(GL_FRAGMENT_SHADER, fragment, ok);
    if (vertex) vertexShader = CompileStage(GL_VERTEX_SHADER, vertex, ok);
    if (geometry) geometryShader = CompileStage(GL_GEOMETRY_SHADER, geometry, ok);
    for (uint32_t shader : {fragmentShader, vertexShader, geometryShader})
        if (shader != 0) CheckLog(shader);
    program = glCreateProgram();
    if (vertexShader) glAttachShader(program, vertexShader);
    if (fragmentShader) glAttachShader(program, fragmentShader);
    if (geometryShader) glAttachShader(program, geometryShader);
    // Transform feedback outputs take effect at link time, so they must be named before
    // glLinkProgram.
    if (varying) glTransformFeedbackVaryings(program, 1, &varying, GL_INTERLEAVED_ATTRIBS);
    glLinkProgram(program);
    CheckLog(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (ok && linked == GL_TRUE) return true;
    // A program that does not link must not pass for a valid one.
    DeleteObjects();
    return false;
}

// Makes the program current and then sends a matrix left by SetMatrix4vOnBind. Since the setters
// come through here, the waiting matrix arrives before any value they pass.
void GLShader::Bind() {
    GLBindingCache::UseProgram(program);
    if (!matrixPending) return;
    matrixPending = false;
    if (const int32_t at = GetUniformLocation(pendingMatrixName); at != -1)
        glUniformMatrix4fv(at, 1, GL_FALSE, pendingMatrix);
}

// Sets a matrix without forcing a program switch. If the program is current the value goes out at
// once; otherwise it is copied and kept for Bind. Repeated calls with one name overwrite the copy,
// so just the last value reaches the driver.
void GLShader::SetMatrix4vOnBind(const std::string& name, const float* m) {
    // One matrix waits at a time: another name's goes in first.
    if (matrixPending && pendingMatrixName != name) Bind();
    // SetMatrix4v binds first, which flushes an older waiting value before the new one is written,
    // so the new one wins.
    if (GLBindingCache::GetCurrentProgram() == program) {
        SetMatrix4v(name, m);
        return;
    }
    pendingMatrixName = name;
    // The copy takes 16 floats, so the caller's array need not outlive the call.
    std::copy(m, m + 16, pendingMatrix);
    matrixPending = true;
}

// Looks the name up in the cache, then in the program. For "_t_mask" the driver is asked for
// "_t_mask" and, if that is missing, for "mask". Does not make the program current, as a location
// query does not need it.
int32_t GLShader::GetUniformLocation(const std::string& name) {
    if (const int32_t* cached = uniformLocations.Find(name)) return *cached;
    int32_t location = program ? glGetUniformLocation(program, name.c_str()) : -1;
    // A sampler declared under its plain name is found under "_t_" + name as well.
    if (location == -1 && program && name.size() >= 3 && name[0] == '_')
        location = glGetUniformLocation(program, name.c_str() + 3);
    if (location == -1 && GetLogLevel() > 1)
        LogPrintf(LOG_INFO, u"no uniform %s in shader", Utf8ToWxString(name));
    // A miss is cached as -1 as well, so an absent uniform costs one query and is logged at most
    // once until DeleteObjects clears the cache.
    uniformLocations.Set(name, location);
    return location;
}

// Works like the uniform lookup but without a second spelling. A cached -2 counts as not looked up
// yet, whereas -1 is a final answer.
int32_t GLShader::GetAttribLocation(const std::string& name) {
    if (const int32_t* cached = attributeLocations.Find(name); cached && *cached != -2) return *cached;
    const int32_t location = program ? glGetAttribLocation(program, name.c_str()) : -1;
    if (location == -1 && GetLogLevel() > 1)
        LogPrintf(LOG_INFO, u"no attrib %s in shader", Utf8ToWxString(name));
    attributeLocations.Set(name, location);
    return location;
}

// The glUniform calls write to the current program, so binding has to come before the value is
// sent.
int32_t GLShader::BoundLocation(const std::string& name) {
    Bind();
    return GetUniformLocation(name);
}

void GLShader::SetInt(const std::string& name, int32_t value) {
    if (const int32_t at = BoundLocation(name); at != -1) glUniform1i(at, value);
}

// For callers that already hold a location, such as BindTextures. The program becomes current even
// when the location is -1.
void GLShader::SetIntAt(int32_t location, int32_t value) {
    Bind();
    if (location != -1) glUniform1i(location, value);
}

void GLShader::SetFloat(const std::string& name, float x) {
    if (const int32_t at = BoundLocation(name); at != -1) glUniform1f(at, x);
}

void GLShader::SetVec2v(const std::string& name, const float* v) {
    if (const int32_t at = BoundLocation(name); at != -1) glUniform2fv(at, 1, v);
}

void GLShader::SetVec2(const std::string& name, float x, float y) {
    if (const int32_t at = BoundLocation(name); at != -1) glUniform2f(at, x, y);
}

void GLShader::SetVec3v(const std::string& name, const float* v) {
    if (const int32_t at = BoundLocation(name); at != -1) glUniform3fv(at, 1, v);
}

void GLShader::SetVec3(const std::string& name, float x, float y, float z) {
    if (const int32_t at = BoundLocation(name); at != -1) glUniform3f(at, x, y, z);
}

void GLShader::SetVec4v(const std::string& name, const float* v) {
    if (const int32_t at = BoundLocation(name); at != -1) glUniform4fv(at, 1, v);
}

void GLShader::SetVec4(const std::string& name, float x, float y, float z, float w) {
    if (const int32_t at = BoundLocation(name); at != -1) glUniform4f(at, x, y, z, w);
}

// Nine floats, passed untransposed, so OpenGL reads them column by column.
void GLShader::SetMatrix3v(const std::string& name, const float* m) {
    if (const int32_t at = BoundLocation(name); at != -1) glUniformMatrix3fv(at, 1, GL_FALSE, m);
}

void GLShader::SetMatrix3(const std::string& name, const Matrix3& m) {
    SetMatrix3v(name, m.m);
}

void GLShader::SetMatrix4v(const std::string& name, const float* m) {
    if (const int32_t at = BoundLocation(name); at != -1) glUniformMatrix4fv(at, 1, GL_FALSE, m);
}

void GLShader::SetMatrix4(const std::string& name, const Matrix4& m) {
    SetMatrix4v(name, m.m);
}

// The array must hold 16 floats for each of the count matrices.
void GLShader::SetMatrix4Array(const std::string& name, int32_t count, const float* m) {
    if (const int32_t at = BoundLocation(name); at != -1) glUniformMatrix4fv(at, count, GL_FALSE, m);
}

// Finds or creates the picture for a sampler location. An existing one lets go of its old texture
// and is reused in place, so the entry keeps its index and with it its texture unit. The list owns
// the picture; the returned pointer is for filling it.
TShaderPicture* GLShader::BindingPicture(int32_t location) {
    for (auto& [at, picture] : textures) {
        if (at != location) continue;
        if (picture)
            picture->ReleaseTexture();
        else
            picture.reset(NewShaderPicture());
        return picture.get();
    }
    textures.emplace_back(location, std::unique_ptr<TShaderPicture>(NewShaderPicture()));
    return textures.back().second.get();
}

// Records the framebuffer as the sampler's picture; the unit is assigned later in BindTextures. A
// null framebuffer returns before the entry is touched, so the earlier picture stays attached.
void GLShader::SetTexture(const std::string& sampler, TFramebuffer* framebuffer) {
    const int32_t location = GetUniformLocation("_t_" + sampler);
    if (location == -1 || !framebuffer) return;
    if (TShaderPicture* picture = BindingPicture(location))
        picture->SetFromTexture(framebuffer, framebuffer->GetWidth(), framebuffer->GetHeight());
}

void GLShader::SetTextureFile(const std::string& sampler, const std::string& path) {
    // The name is used as given here, without the "_t_" prefix that the framebuffer and sampling
    // setters add.
    const int32_t location = BoundLocation(sampler);
    if (location == -1) return;
    wxString native = Utf8ToWxString(path);
    MakeNativePath(native);
    if (TShaderPicture* picture = BindingPicture(location)) picture->LoadFromFile(native, 0);
}

// Stored by location apart from the pictures, so it can be called before or after a picture is
// set. A second call replaces wrap and border together.
void GLShader::SetTextureSampling(const std::string& sampler, int32_t wrap, float red, float green,
                                  float blue, float alpha) {
    const int32_t location = GetUniformLocation("_t_" + sampler);
    if (location == -1) return;
    sampling[location] = Sampling{{red, green, blue, alpha}, wrap, 0};
}

// Gives each picture the unit 2 plus its index: the third entry gets unit 4. An entry with nothing
// to bind is skipped but still uses up its number, so the others do not shift.
void GLShader::BindTextures() {
    Bind();
    for (size_t k = 0; k < textures.size(); ++k) {
        const int32_t location = textures[k].first;
        TShaderPicture* picture = textures[k].second.get();
        const int32_t unit = kFirstSamplerUnit + int32_t(k);
        if (!picture) continue;
        // A framebuffer page takes precedence over a texture page, and the stored sampling is
        // applied to textures alone.
        if (TFramebuffer* framebuffer = picture->GetPageFramebuffer()) {
            framebuffer->BindTexture(unit);
        } else if (TTexture* texture = picture->GetPageTexture()) {
            texture->Bind(unit);
            const auto found = sampling.find(location);
            // Without a SetTextureSampling call for this location, wrap 0 and an all-zero border
            // are used.
            const Sampling s = found == sampling.end() ? Sampling() : found->second;
            texture->SetSampling(false, s.wrap, s.border[0], s.border[1], s.border[2], s.border[3]);
        } else {
            continue;
        }
        // Reached once something is bound, so the sampler is not pointed at a unit this loop left
        // empty.
        SetIntAt(location, unit);
    }
}
