// OpenGL 3.3 backend.
//
// Sections:
//   1. Shader sources
//   2. Small GL helpers (programs, buffers)
//   3. Resource caches: meshes, textures, render targets
//   4. Frame buffers (screen frame, multisampling)
//   5. Passes: meshes, lines, particles, UI
//   6. Renderer interface
#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Text.h"
#include "platform/render/Texture.h"

namespace ri {

namespace {

// ---------------------------------------------------------------------------
// 1. Shader sources

// Meshes are drawn instanced: each instance brings its world matrix, its
// normal matrix, the material colour and the extra opacity. The program is
// built in variants (see MeshVariant) so a fragment runs only the work its
// material needs.
constexpr const char* kMeshVert = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormalMat;
layout(location = 11) in vec4 iColor;
layout(location = 12) in float iAlphaFactor;
uniform mat4 uViewProj;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vTint;
flat out float vAlphaFactor;
void main() {
  vec4 w = iModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = iNormalMat * aNormal;
  vUv = aUv * uTexST.xy + uTexST.zw;
  vColor = aColor;
  vTint = iColor;
  vAlphaFactor = iAlphaFactor;
  gl_Position = uViewProj * w;
}
)";

// Lit: ambient (flat or sky gradient) plus one directional light, Lambert.
// Normals are normalised here (meshes may carry unnormalised ones); a mesh
// without normals (or a zero normal) gets its flat face normal from
// screen-space derivatives. Variant switches: LIT, TEXTURED, NORMALS.
constexpr const char* kMeshFrag = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vTint;
flat in float vAlphaFactor;
uniform sampler2D uTex;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform int uAmbientSky;
uniform vec3 uAmbient;
uniform vec3 uSky;
uniform vec3 uEquator;
uniform vec3 uGround;
out vec4 fragColor;
vec3 Ambient(vec3 n) {
  if (uAmbientSky == 0) return uAmbient;
  return n.y >= 0.0 ? mix(uEquator, uSky, n.y) : mix(uEquator, uGround, -n.y);
}
vec3 FaceNormal() {
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  return dot(n, uCameraPos - vWorld) < 0.0 ? -n : n;
}
void main() {
#ifdef TEXTURED
  vec4 c = vTint * vColor * texture(uTex, vUv);
#else
  vec4 c = vTint * vColor;
#endif
#ifdef LIT
#ifdef NORMALS
  vec3 n;
  float len = length(vNormal);
  if (len > 1e-8) {
    n = vNormal / len;
    if (!gl_FrontFacing) n = -n;
  } else {
    n = FaceNormal();
  }
#else
  vec3 n = FaceNormal();
#endif
  vec3 light = Ambient(n) + uLightColor * max(dot(n, -uLightDir), 0.0);
  c.rgb *= light;
#endif
  c.a *= vAlphaFactor;
  fragColor = c;
}
)";

// Particles and lines: positions in world space, colours per vertex.
constexpr const char* kColorVert = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec4 uTexST;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv * uTexST.xy + uTexST.zw;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// One shader serves two passes. Lines set uColor to white, bind the white texture and pass an
// alpha factor of 1, so the product reduces to the vertex colour. Particles put the material's
// colour, texture and opacity into the same uniforms.
constexpr const char* kColorFrag = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform float uAlphaFactor;
out vec4 fragColor;
void main() {
  vec4 c = uColor * vColor * texture(uTex, vUv);
  c.a *= uAlphaFactor;
  fragColor = c;
}
)";

// UI and text: screen pixels, bottom-left origin.
constexpr const char* kUiVert = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A quad without a texture is drawn with the 1 x 1 white one, so the product is just the tint and
// no second program is needed for plain colours.
constexpr const char* kUiFrag = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

// ---------------------------------------------------------------------------
// 2. Small GL helpers

GLuint Compile(GLenum type, const char* src, std::string& error) {
  // Returns 0 on failure with the driver's log in error, and the failed shader is already deleted
  // by then. On success the caller owns the shader.
  GLuint s = glCreateShader(type);
#ifdef __EMSCRIPTEN__
  // OpenGL ES 3.0 reads the same shaders under its own version line, with
  // the precision desktop GL implies.
  std::string es(src);
  const std::string desktopVersion = "#version 330 core\n";
  // Only sources that begin with exactly this line are converted, so each shader has to start with
  // it, newline included. The precision lines go right behind the version line, ahead of any
  // variant defines.
  if (es.compare(0, desktopVersion.size(), desktopVersion) == 0) {
    es.replace(0, desktopVersion.size(), "#version 300 es\nprecision highp float;\nprecision highp int;\n");
  }
  // src now points into es, which lives until the function returns; glShaderSource copies the text
  // before that.
  src = es.c_str();
#endif
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The buffer starts zeroed and one byte is held back, so the text stays terminated even if the
    // driver writes nothing or fills it.
    char buf[2048] = {};
    glGetShaderInfoLog(s, sizeof buf - 1, nullptr, buf);
    error = std::string("shader compile failed: ") + buf;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// A linked program with its uniform locations looked up once. GL ignores a glUniform call on
// location -1, which lets DrawScene send camera and light values to each mesh variant without
// asking which uniforms that variant kept.
struct Program {
  GLuint id = 0;
  // Uniform locations (-1 when the program lacks one).
  GLint model = -1, viewProj = -1, normalMat = -1, texST = -1, color = -1, tex = -1, lit = -1, hasNormals = -1,
        alphaFactor = -1, cameraPos = -1, lightDir = -1, lightColor = -1, ambientSky = -1, ambient = -1, sky = -1,
        equator = -1, ground = -1, screen = -1;

  // Compiles both stages, links them and looks up the uniforms. When linking fails, id stays set,
  // so Destroy still has to be called to free the program; GlRenderer::Create does this through
  // Impl::Destroy.
  bool Build(const char* vs, const char* fs, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
      glDeleteShader(v);
      return false;
    }
    id = glCreateProgram();
    glAttachShader(id, v);
    glAttachShader(id, f);
    glLinkProgram(id);
    // Shaders attached to a program are only marked for deletion here and go away together with
    // the program, so nothing else has to keep track of them.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char buf[2048] = {};
      glGetProgramInfoLog(id, sizeof buf - 1, nullptr, buf);
      error = std::string("shader link failed: ") + buf;
      return false;
    }
    auto loc = [&](const char* n) { return glGetUniformLocation(id, n); };
    model = loc("uModel");
    viewProj = loc("uViewProj");
    normalMat = loc("uNormalMat");
    texST = loc("uTexST");
    color = loc("uColor");
    tex = loc("uTex");
    lit = loc("uLit");
    hasNormals = loc("uHasNormals");
    alphaFactor = loc("uAlphaFactor");
    cameraPos = loc("uCameraPos");
    lightDir = loc("uLightDir");
    lightColor = loc("uLightColor");
    ambientSky = loc("uAmbientSky");
    ambient = loc("uAmbient");
    sky = loc("uSky");
    equator = loc("uEquator");
    ground = loc("uGround");
    screen = loc("uScreen");
    // glUniform1i writes to the program in use, so the program must be made current first. The
    // sampler stays on texture unit 0 for good, the one unit the passes bind textures to.
    glUseProgram(id);
    if (tex >= 0) glUniform1i(tex, 0);
    return true;
  }
  void Destroy() {
    if (id) glDeleteProgram(id);
    id = 0;
  }
};

// The pointer refers to the buffer bound to GL_ARRAY_BUFFER at the time of the call and is stored
// in the bound vertex array, so both must be bound before this is called.
void Attrib(GLuint index, int count, size_t stride, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, GLsizei(stride), reinterpret_cast<const void*>(offset));
}

// A vertex buffer refilled every frame (lines, particles, UI).
struct DynamicBuffer {
  // ebo stays 0 unless the owner makes an index buffer, as Init does for particles; lines and UI
  // draw without indices.
  GLuint vao = 0, vbo = 0, ebo = 0;
  size_t capacityBytes = 0;

  // Makes the buffers and describes a Vertex with `pos` (attribute 0), `uv`
  // (1) and `color` (2); leaves the vertex array bound.
  template <class Vertex>
  void Create() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    Attrib(0, decltype(Vertex::pos)::length(), sizeof(Vertex), offsetof(Vertex, pos));
    Attrib(1, decltype(Vertex::uv)::length(), sizeof(Vertex), offsetof(Vertex, uv));
    Attrib(2, decltype(Vertex::color)::length(), sizeof(Vertex), offsetof(Vertex, color));
  }
  // Leaves the vertex array bound, so a draw call can follow directly. The old contents are
  // replaced completely; nothing is appended.
  void Upload(const void* data, size_t bytes) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Growth at least doubles, so a slowly growing frame does not change size each time. With 1000
    // bytes of capacity, 1200 needed bytes give 2000, while 5000 needed bytes give exactly 5000.
    if (bytes > capacityBytes) capacityBytes = std::max(bytes, capacityBytes * 2);
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacityBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
  }
  void Destroy() {
    if (ebo) glDeleteBuffers(1, &ebo);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    vao = vbo = ebo = 0;
  }
};

// The float types of pos, uv and color set the component counts in DynamicBuffer::Create, so
// changing one here changes the attribute layout, and the shader's inputs must follow.
struct ColorVertex {  // lines and particles
  glm::vec3 pos;
  glm::vec2 uv;
  glm::vec4 color;
};

struct UiVertex {
  glm::vec2 pos;
  glm::vec2 uv;
  glm::vec4 color;
};

// A run of UI vertices sharing a texture and clip.
struct UiRun {
  const Texture* texture = nullptr;
  bool clip = false;
  Rect clipRect;
  uint32_t first = 0, count = 0;
};

// Counted in quads, not vertices: quad q uses vertices 4q to 4q + 3 and indices 6q to 6q + 5.
struct ParticleRun {
  const Material* material = nullptr;
  uint32_t firstQuad = 0, quadCount = 0;
};

// The mesh program variants: bits of what a fragment computes.
enum MeshVariant : uint8_t { kVariantLit = 1, kVariantTextured = 2, kVariantNormals = 4, kVariantCount = 8 };

// GLSL wants the version line before everything else but comments, so the defines are placed
// between it and the shared body, which carries no version line of its own.
std::string MeshFragmentSource(int variant) {
  std::string src = "#version 330 core\n";
  if (variant & kVariantLit) src += "#define LIT\n";
  if (variant & kVariantTextured) src += "#define TEXTURED\n";
  if (variant & kVariantNormals) src += "#define NORMALS\n";
  return src + kMeshFrag;
}

// What one mesh instance brings (attributes 4..12, one step per instance).
struct MeshInstance {
  glm::mat4 model;
  glm::mat3 normalMat;
  glm::vec4 color;
  float alphaFactor;
};
static_assert(sizeof(MeshInstance) == 30 * sizeof(float), "instance attributes are packed floats");

// Everything a mesh draw call sets apart from its instances' own values;
// items with equal keys are drawn by one instanced call.
struct MeshDrawKey {
  uint8_t variant = 0;
  bool cull = true;       // back faces culled (not double-sided, not particles)
  bool mirrored = false;  // the world matrix mirrors: the winding flips
  GLuint texture = 0;
  glm::vec4 texST{1, 1, 0, 0};
  uint64_t meshId = 0;
  uint32_t first = 0, count = 0;

  // The member order is also the sorting order: the program comes first, then cull state, winding
  // and texture, so the dearest changes happen least often once Batch has sorted. The tuple holds
  // references into this key and must not outlive it.
  auto Tie() const {
    return std::tie(variant, cull, mirrored, texture, texST.x, texST.y, texST.z, texST.w, meshId, first, count);
  }
  bool operator==(const MeshDrawKey& o) const { return Tie() == o.Tie(); }
  bool operator<(const MeshDrawKey& o) const { return Tie() < o.Tie(); }
};

// Instance attribute `index` (one step per instance) at `offset` in the
// bound instance buffer.
void InstanceAttrib(GLuint index, int count, size_t offset) {
  glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, GLsizei(sizeof(MeshInstance)),
                        reinterpret_cast<const void*>(offset));
}
// The end is exclusive: locations 4 to 7 hold the model matrix, 8 to 10 the normal matrix, 11 the
// colour and 12 the alpha factor. A matrix input takes one location per column.
constexpr GLuint kFirstInstanceAttrib = 4, kInstanceAttribEnd = 13;

// Consecutive instances drawn by one call.
struct MeshBatch {
  MeshDrawKey key;
  GLuint vao = 0;
  uint32_t firstInstance = 0, instanceCount = 0;
  int triangles = 0;
};

// Measured in steps of useTick, which RenderToTarget advances as well as Render.
constexpr uint64_t kUnusedFramesBeforeFree = 180;
constexpr size_t kMeshFloats = 12;  // position 3, normal 3, uv 2, colour 4

GLint GlWrap(WrapMode w) {
  switch (w) {
    case WrapMode::repeat: return GL_REPEAT;
    case WrapMode::mirror: return GL_MIRRORED_REPEAT;
    case WrapMode::clamp: return GL_CLAMP_TO_EDGE;
  }
  return GL_CLAMP_TO_EDGE;
}

// Filters and wrap (both axes) of the bound 2D texture.
void SetSampler(GLint minFilter, GLint magFilter, WrapMode wrap) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(wrap));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(wrap));
}

// A render target's colour texture (bound) samples as its Texture says,
// without mipmaps.
void SetTargetSampler(const Texture& t) {
  const GLint f = t.Filter() == FilterMode::point ? GL_NEAREST : GL_LINEAR;
  SetSampler(f, f, t.Wrap());
}

}  // namespace

// ---------------------------------------------------------------------------
// 3. Resource caches

struct GlRenderer::Impl {
  // version records the mesh state last looked at, including a state that was rejected. valid
  // tells the two apart, so a bad mesh is neither checked nor logged again until its version
  // changes.
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
    uint32_t indexCount = 0;
    bool valid = false;
    bool hasNormals = false;
    int uploads = 0;
    // GL ignores the name 0, so an entry that was never uploaded can be deleted the same way.
    void Delete() const {
      glDeleteBuffers(1, &vbo);
      glDeleteBuffers(1, &ebo);
      glDeleteVertexArrays(1, &vao);
    }
  };
  // Pixels and sampler settings carry separate versions, so changing a filter or wrap mode does
  // not upload the pixels again.
  struct GpuTexture {
    GLuint tex = 0;
    uint64_t version = 0, samplerVersion = 0;
    uint64_t lastUsed = 0;
    bool valid = false;
    bool hasMips = false;
  };
  struct GpuTarget {
    GLuint fbo = 0, color = 0, depth = 0;  // depth: shared with the other targets of its size
    uint64_t version = 0, samplerVersion = 0;
    uint64_t lastUsed = 0;
    int width = 0, height = 0;
    int depthWidth = 0, depthHeight = 0;
    bool valid = false;
    bool keep = false;  // RenderTarget::keepContents
  };
  // Every draw into a target clears its depth first and nothing reads it
  // afterwards, so targets of one size share one depth-stencil buffer.
  struct SharedDepth {
    int width = 0, height = 0;
    GLuint buffer = 0;
    int users = 0;
  };
  // A frame buffer with a colour texture and depth-stencil buffer,
  // optionally backed by a multisampled twin that is resolved into it.
  struct FrameBuffer {
    GLuint fbo = 0, color = 0, depth = 0;
    GLuint msFbo = 0, msColor = 0, msDepth = 0;
    int width = 0, height = 0, samples = 0;
  };

  int width = 540, height = 960;
  int msaa = 0;
  GLint maxTextureSize = 4096;
  RenderStats stats;
  uint64_t frames = 0;    // Render calls
  uint64_t useTick = 1;   // advanced by every Render / RenderToTarget
  bool haveFrame = false;

  std::array<Program, kVariantCount> meshProgs;  // by MeshVariant bits (unlit ones without kVariantNormals)
  Program colorProg, uiProg;
  DynamicBuffer lineBuf, particleBuf, uiBuf;
  GLuint instanceVbo = 0;
  size_t instanceCapacityBytes = 0;
  GLuint whiteTex = 0;
  GLuint blackTex = 0;
  GLuint softDotTex = 0;  // particles without a texture: a soft round dot
  FrameBuffer frame;

  std::unordered_map<uint64_t, GpuMesh> meshes;
  std::unordered_map<uint64_t, GpuTexture> textures;
  std::unordered_map<uint64_t, GpuTarget> targets;
  std::vector<SharedDepth> sharedDepths;
  uint64_t drawingTarget = 0;  // target being drawn into (its texture reads as black)

  TextTextureCache textCache{256};

  // Per-frame scratch, reused.
  std::vector<float> meshScratch;
  std::vector<uint32_t> opaque, transparent;
  std::vector<std::pair<float, uint32_t>> sortScratch;
  std::vector<MeshDrawKey> itemKeys;  // per draw-list mesh item
  // These point into the meshes map. An unordered_map keeps its elements in place when it grows,
  // so uploading further meshes in the same frame does not invalidate them; erasing would, which
  // is why Sweep runs before the scene is looked at.
  std::vector<const GpuMesh*> itemMeshes;
  std::vector<MeshInstance> instances;
  std::vector<MeshBatch> opaqueBatches, transparentBatches;
  std::vector<ColorVertex> lineVerts, particleVerts;
  std::vector<uint32_t> quadIndices;  // 0 1 2 0 2 3 pattern, grown as needed
  std::vector<ParticleRun> particleRuns;
  std::vector<UiVertex> uiVerts;
  std::vector<UiRun> uiRuns;

  bool Init(int w, int h, int samples, std::string& error);
  void Destroy();

  // Gives the uploaded form of a mesh, uploading it first when its version changed, or null when
  // there is nothing that can be drawn.
  const GpuMesh* UseMesh(const Mesh& mesh);
  GLuint TextureFor(const Texture* t);
  GpuTarget* UseTarget(RenderTarget& target);
  void DeleteTarget(const GpuTarget& g);
  GLuint AcquireDepth(int w, int h);
  void ReleaseDepth(GLuint buffer);
  void Sweep();

  void ResizeFrame(int w, int h);
  void DestroyFrame();

  void DrawScene(const DrawList& list, const Camera& camera, const Lighting& lighting, int vw, int vh);
  // Keys of the list's mesh items (false for an item with nothing to draw).
  bool KeyFor(const MeshItem& item, MeshDrawKey& key, const GpuMesh*& gpu);
  // Appends the instances of `order` to `instances` as batches of equal
  // keys: consecutive ones only, or all of a key together when grouping.
  void Batch(const DrawList& list, std::vector<uint32_t>& order, bool group, std::vector<MeshBatch>& out);
  void UploadInstances();
  void DrawBatches(const std::vector<MeshBatch>& batches);
  void DrawLines(const DrawList& list, const glm::mat4& viewProj);
  void DrawParticles(const DrawList& list, const Camera& camera, const glm::mat4& viewProj);
  void DrawUi(const DrawList& list, int vw, int vh);
  void AddUiQuad(const UiItem& item, const Rect& r, const glm::vec4& uv, const glm::vec4& color, const Texture* tex);
};

// Needs a current context. It can stop halfway with some GL objects already made; the caller then
// runs Destroy, which copes with the ones still 0.
bool GlRenderer::Impl::Init(int w, int h, int samples, std::string& error) {
  for (int v = 0; v < kVariantCount; ++v) {
    if (!(v & kVariantLit) && (v & kVariantNormals)) continue;  // unlit shading reads no normals
    const std::string fs = MeshFragmentSource(v);
    if (!meshProgs[size_t(v)].Build(kMeshVert, fs.c_str(), error)) return false;
  }
  glGenBuffers(1, &instanceVbo);
  if (!colorProg.Build(kColorVert, kColorFrag, error)) return false;
  if (!uiProg.Build(kUiVert, kUiFrag, error)) return false;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);

  auto solid = [](GLuint& tex, uint32_t rgba) {
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  };
  solid(whiteTex, 0xffffffffu);
  // The value is read as bytes R, G, B, A, so on a little-endian machine this is black with alpha
  // 255.
  solid(blackTex, 0xff000000u);
  {
    constexpr int kDot = 32;
    std::vector<Rgba8> dot(kDot * kDot);
    for (int y = 0; y < kDot; ++y) {
      for (int x = 0; x < kDot; ++x) {
        const float dx = (float(x) + 0.5f) / kDot * 2 - 1, dy = (float(y) + 0.5f) / kDot * 2 - 1;
        // The clamp keeps the corners empty. Beyond a radius of 1 the curve below would turn round
        // and alpha would rise again; at the outermost corner pixel, r about 1.37, it would be
        // back near 0.5.
        const float r = std::min(std::sqrt(dx * dx + dy * dy), 1.0f);
        // At the centre alpha is 1, at r = 0.5 it is 1 - 0.25 * 2 = 0.5, stored as 128, and at the
        // rim it is 0, with no visible edge at either end.
        const float a = 1.0f - r * r * (3.0f - 2.0f * r);  // smooth fall-off to the rim
        dot[size_t(y * kDot + x)] = Rgba8{255, 255, 255, uint8_t(a * 255.0f + 0.5f)};
      }
    }
    glGenTextures(1, &softDotTex);
    glBindTexture(GL_TEXTURE_2D, softDotTex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kDot, kDot, 0, GL_RGBA, GL_UNSIGNED_BYTE, dot.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    SetSampler(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, WrapMode::clamp);
  }

  lineBuf.Create<ColorVertex>();
  particleBuf.Create<ColorVertex>();
  // The particle vertex array is still bound from Create, and an index buffer binding is stored in
  // the bound vertex array. Moving these lines below the UI buffer's Create would attach the
  // indices to the wrong one.
  glGenBuffers(1, &particleBuf.ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleBuf.ebo);
  uiBuf.Create<UiVertex>();
  glBindVertexArray(0);

  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // The wish is limited by the driver and by 8: 16 samples on a driver that offers 4 give 4. A
  // result below 2 means no multisampling and is stored as 0, which ResizeFrame tests.
  msaa = samples >= 2 ? std::min(samples, std::min(int(maxSamples), 8)) : 0;
  if (msaa < 2) msaa = 0;
  ResizeFrame(w, h);
  if (frame.fbo == 0) {
    error = "cannot create the frame buffer";
    return false;
  }
  // An error from any earlier set-up call is still pending here, so this one check covers the
  // textures and buffers made above.
  const GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    error = "OpenGL error during set-up: " + std::to_string(err);
    return false;
  }
  return true;
}

// Needs the same context as Init. Targets go through DeleteTarget so that the shared depth buffers
// are released with their last user.
void GlRenderer::Impl::Destroy() {
  for (auto& [id, m] : meshes) m.Delete();
  meshes.clear();
  for (auto& [id, t] : textures) glDeleteTextures(1, &t.tex);
  textures.clear();
  for (auto& [id, t] : targets) DeleteTarget(t);
  targets.clear();
  DestroyFrame();
  lineBuf.Destroy();
  particleBuf.Destroy();
  uiBuf.Destroy();
  if (whiteTex) glDeleteTextures(1, &whiteTex);
  if (blackTex) glDeleteTextures(1, &blackTex);
  if (softDotTex) glDeleteTextures(1, &softDotTex);
  whiteTex = blackTex = softDotTex = 0;
  for (Program& p : meshProgs) p.Destroy();
  if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
  instanceVbo = 0;
  colorProg.Destroy();
  uiProg.Destroy();
}

// The cache key is the mesh id, and the version decides whether the upload is still current.
// Callers may keep the pointer for the frame, but not across a Sweep.
const GlRenderer::Impl::GpuMesh* GlRenderer::Impl::UseMesh(const Mesh& mesh) {
  GpuMesh& g = meshes[mesh.Id()];
  g.lastUsed = useTick;
  // A new entry starts at version 0 and invalid, so this relies on a mesh that has something to
  // draw reporting a version other than 0.
  if (g.version == mesh.Version()) return g.valid ? &g : nullptr;
  g.version = mesh.Version();
  g.valid = mesh.IsValid() && !mesh.Indices().empty();
  if (!g.valid) {
    // An empty mesh is skipped quietly; only one that has data which does not fit together is
    // worth a message.
    if (!mesh.Indices().empty() || !mesh.Positions().empty()) {
      log::DebugF("Render: skipping a mesh with inconsistent vertex arrays or indices ({} vertices, {} indices)",
                  mesh.VertexCount(), mesh.Indices().size());
    }
    return nullptr;
  }
  const size_t n = mesh.VertexCount();
  const auto& pos = mesh.Positions();
  const auto& nrm = mesh.Normals();
  const auto& uv = mesh.Uvs();
  const auto& col = mesh.Colors();
  meshScratch.resize(n * kMeshFloats);
  float* out = meshScratch.data();
  // Missing arrays get values that leave the result unchanged: white colours drop out of the
  // product, and a zero normal makes the shader fall back to the face normal.
  for (size_t i = 0; i < n; ++i, out += kMeshFloats) {
    const glm::vec3 p = pos[i];
    const glm::vec3 q = nrm.empty() ? glm::vec3(0.0f) : nrm[i];
    const glm::vec2 t = uv.empty() ? glm::vec2(0.0f) : uv[i];
    const glm::vec4 c = col.empty() ? glm::vec4(1.0f) : col[i];
    const float v[kMeshFloats] = {p.x, p.y, p.z, q.x, q.y, q.z, t.x, t.y, c.r, c.g, c.b, c.a};
    std::memcpy(out, v, sizeof v);
  }
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  // Meshes edited after their first upload (painted terrain) are likely to
  // change again.
  const GLenum usage = g.uploads > 0 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  ++g.uploads;
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(meshScratch.size() * sizeof(float)), meshScratch.data(), usage);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.Indices().size() * sizeof(uint32_t)), mesh.Indices().data(),
               usage);
  // One vertex is 12 floats or 48 bytes: position at 0, normal at 12, texture coordinates at 24
  // and colour at 32.
  const size_t stride = kMeshFloats * sizeof(float);
  Attrib(0, 3, stride, 0);
  Attrib(1, 3, stride, 3 * sizeof(float));
  Attrib(2, 2, stride, 6 * sizeof(float));
  Attrib(3, 4, stride, 8 * sizeof(float));
  // Enabling and the divisor are part of the mesh's vertex array and are set here at upload. The
  // pointers are not: DrawBatches sets them before each draw, because each batch starts elsewhere
  // in the instance buffer.
  for (GLuint a = kFirstInstanceAttrib; a < kInstanceAttribEnd; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  g.indexCount = uint32_t(mesh.Indices().size());
  g.hasNormals = !nrm.empty();
  ++stats.uploads;
  return &g;
}

// Always gives a name that can be bound: white for no texture or for unusable pixels, black for a
// render target without a picture. It may change the texture bound to the active unit, so callers
// bind the result afterwards.
GLuint GlRenderer::Impl::TextureFor(const Texture* t) {
  if (!t) return whiteTex;
  if (t->RenderTargetId() != 0) {
    if (t->RenderTargetId() == drawingTarget) return blackTex;  // no feedback loop
    auto it = targets.find(t->RenderTargetId());
    if (it == targets.end() || !it->second.valid) return blackTex;  // never drawn yet
    GpuTarget& g = it->second;
    g.lastUsed = useTick;
    // The target's texture object can get new filter or wrap settings between draws, so they are
    // applied when it is next sampled, without touching its pixels.
    if (g.samplerVersion != t->SamplerVersion()) {
      g.samplerVersion = t->SamplerVersion();
      glBindTexture(GL_TEXTURE_2D, g.color);
      SetTargetSampler(*t);
    }
    return g.color;
  }
  GpuTexture& g = textures[t->Id()];
  g.lastUsed = useTick;
  const bool pixelsChanged = g.version != t->Version();
  if (!pixelsChanged && g.samplerVersion == t->SamplerVersion()) return g.valid ? g.tex : whiteTex;
  if (!g.tex) glGenTextures(1, &g.tex);
  glBindTexture(GL_TEXTURE_2D, g.tex);
  if (pixelsChanged) {
    g.version = t->Version();
    // Negative sizes count as 0 here; converted directly to size_t they would turn into huge
    // numbers.
    const size_t expected = size_t(std::max(t->Width(), 0)) * size_t(std::max(t->Height(), 0));
    g.valid = !t->Empty() && t->Pixels().size() == expected && t->Width() <= maxTextureSize &&
              t->Height() <= maxTextureSize;
    if (!g.valid) {
      if (!t->Empty()) log::DebugF("Render: skipping a {} x {} texture (bad pixel count or too large)", t->Width(), t->Height());
      return whiteTex;
    }
    // Rows are read as tightly packed, whatever alignment was set before.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->Width(), t->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->Pixels().data());
    ++stats.uploads;
    // The new pixels replace level 0 only. Smaller levels from the old picture would otherwise
    // still be sampled at a distance.
    g.hasMips = false;
  }
  // Reached when only the sampler settings of a rejected texture changed; there are still no
  // pixels to apply them to.
  if (!g.valid) return whiteTex;
  const bool point = t->Filter() == FilterMode::point;
  // Mipmaps are made when a smooth filter first needs them, so a texture that is only sampled with
  // point filtering never pays for them. One switched from point to smooth later gets them at that
  // moment.
  if (!point && !g.hasMips) {
    glGenerateMipmap(GL_TEXTURE_2D);
    g.hasMips = true;
  }
  g.samplerVersion = t->SamplerVersion();
  SetSampler(point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR, point ? GL_NEAREST : GL_LINEAR, t->Wrap());
  return g.tex;
}

// Creates or rebuilds the frame buffer of a target when its version changed. The colour storage is
// replaced then, so an earlier picture is lost. A target whose buffer was incomplete gives null
// until its version changes again.
GlRenderer::Impl::GpuTarget* GlRenderer::Impl::UseTarget(RenderTarget& target) {
  GpuTarget& g = targets[target.Id()];
  g.lastUsed = useTick;
  // Copied on each use, because Sweep sees only the cache entry and not the RenderTarget.
  g.keep = target.keepContents;
  if (g.fbo && g.version == target.Version()) return g.valid ? &g : nullptr;
  g.version = target.Version();
  if (!g.fbo) {
    glGenFramebuffers(1, &g.fbo);
    glGenTextures(1, &g.color);
  }
  // The real size may be smaller than the one asked for. Drawing and reading back use these
  // fields, not the target's own size.
  g.width = std::min(target.Width(), int(maxTextureSize));
  g.height = std::min(target.Height(), int(maxTextureSize));
  glBindTexture(GL_TEXTURE_2D, g.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.width, g.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  const Texture& tex = *target.ColorTexture();
  SetTargetSampler(tex);
  g.samplerVersion = tex.SamplerVersion();
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.color, 0);
  // The old depth buffer is detached before it is released, since releasing may delete it. After a
  // resize from 256 x 256 to 512 x 512 the colour and depth sizes would no longer match, so the
  // target moves to the shared buffer of the new size.
  if (g.depth && (!target.HasDepth() || g.depthWidth != g.width || g.depthHeight != g.height)) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    ReleaseDepth(g.depth);
    g.depth = 0;
  }
  if (target.HasDepth() && !g.depth) {
    g.depth = AcquireDepth(g.width, g.height);
    g.depthWidth = g.width;
    g.depthHeight = g.height;
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, g.depth);
  }
  g.valid = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!g.valid) log::Error("Render: render target buffer incomplete");
  ++stats.uploads;
  return g.valid ? &g : nullptr;
}

// The frame buffer goes first, so the depth buffer is no longer attached to it when its last user
// lets go. The caller removes the map entry.
void GlRenderer::Impl::DeleteTarget(const GpuTarget& g) {
  glDeleteFramebuffers(1, &g.fbo);
  glDeleteTextures(1, &g.color);
  if (g.depth) ReleaseDepth(g.depth);
}

// Returns a buffer of exactly this size and counts the caller as a user; each call must be matched
// by one ReleaseDepth. A new buffer starts with one user, the caller.
GLuint GlRenderer::Impl::AcquireDepth(int w, int h) {
  for (SharedDepth& d : sharedDepths) {
    if (d.width == w && d.height == h) {
      ++d.users;
      return d.buffer;
    }
  }
  SharedDepth d{w, h, 0, 1};
  glGenRenderbuffers(1, &d.buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, d.buffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  sharedDepths.push_back(d);
  return d.buffer;
}

void GlRenderer::Impl::ReleaseDepth(GLuint buffer) {
  for (size_t i = 0; i < sharedDepths.size(); ++i) {
    if (sharedDepths[i].buffer != buffer) continue;
    if (--sharedDepths[i].users <= 0) {
      glDeleteRenderbuffers(1, &sharedDepths[i].buffer);
      sharedDepths.erase(sharedDepths.begin() + std::ptrdiff_t(i));
    }
    return;
  }
}

void GlRenderer::Impl::Sweep() {
  // The first test also protects the subtraction below: with unsigned numbers a tick under 180
  // would wrap to a huge cutoff, and everything would count as unused.
  if (useTick < kUnusedFramesBeforeFree || useTick % 60 != 0) return;
  // At tick 240 the cutoff is 60: an entry last used at 59 is freed, one used at 60 stays.
  const uint64_t cutoff = useTick - kUnusedFramesBeforeFree;
  // Freeing a mesh or texture loses nothing for good. Its next use makes a fresh entry and uploads
  // it again from the data the object holds.
  std::erase_if(meshes, [&](auto& kv) {
    if (kv.second.lastUsed >= cutoff) return false;
    kv.second.Delete();
    return true;
  });
  std::erase_if(textures, [&](auto& kv) {
    if (kv.second.lastUsed >= cutoff) return false;
    glDeleteTextures(1, &kv.second.tex);
    return true;
  });
  std::erase_if(targets, [&](auto& kv) {
    // A target's picture exists only on the GPU. Once freed it reads as black until it is drawn
    // again, so targets marked keep are left alone.
    if (kv.second.keep || kv.second.lastUsed >= cutoff) return false;
    DeleteTarget(kv.second);
    return true;
  });
}

// ---------------------------------------------------------------------------
// 4. Frame buffers

void GlRenderer::Impl::DestroyFrame() {
  FrameBuffer& f = frame;
  if (f.fbo) glDeleteFramebuffers(1, &f.fbo);
  if (f.color) glDeleteTextures(1, &f.color);
  if (f.depth) glDeleteRenderbuffers(1, &f.depth);
  if (f.msFbo) glDeleteFramebuffers(1, &f.msFbo);
  if (f.msColor) glDeleteRenderbuffers(1, &f.msColor);
  if (f.msDepth) glDeleteRenderbuffers(1, &f.msDepth);
  // Names back to 0 mean that there is no frame buffer; Init, Render and ReadPixels test fbo for
  // this.
  f = {};
}

// Replaces all screen buffers. If the plain buffer cannot be made, everything is freed and fbo
// stays 0; if only the multisampled twin fails, drawing goes on without it.
void GlRenderer::Impl::ResizeFrame(int w, int h) {
  DestroyFrame();
  FrameBuffer& f = frame;
  f.width = w;
  f.height = h;
  glGenFramebuffers(1, &f.fbo);
  glGenTextures(1, &f.color);
  glBindTexture(GL_TEXTURE_2D, f.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenRenderbuffers(1, &f.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, f.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, f.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, f.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    log::Error("Render: frame buffer incomplete");
    DestroyFrame();
    return;
  }
  if (msaa) {
    glGenFramebuffers(1, &f.msFbo);
    glGenRenderbuffers(1, &f.msColor);
    glGenRenderbuffers(1, &f.msDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, f.msColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaa, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, f.msDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaa, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, f.msFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, f.msColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, f.msDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      log::Debug("Render: multisampling unavailable, drawing without it");
      glDeleteFramebuffers(1, &f.msFbo);
      glDeleteRenderbuffers(1, &f.msColor);
      glDeleteRenderbuffers(1, &f.msDepth);
      f.msFbo = f.msColor = f.msDepth = 0;
      // Cleared for good, so later resizes do not try multisampling again.
      msaa = 0;
    }
  }
  f.samples = msaa;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The new buffers hold no picture yet, so reading back is refused until Render has drawn one.
  haveFrame = false;
}

// ---------------------------------------------------------------------------
// 5. Passes

void GlRenderer::Impl::DrawScene(const DrawList& list, const Camera& camera, const Lighting& lighting, int vw,
                                 int vh) {
  // The passes rely on the state set here and not on what the last frame or other GL code left
  // behind. glClear in particular obeys the scissor and the depth and colour masks, so those have
  // to be reset before it.
  glViewport(0, 0, vw, vh);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  const glm::vec4 bg = camera.backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, bg.a);
  glFrontFace(GL_CW);  // clockwise seen by the viewer is the front
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (camera.clearColor ? GL_COLOR_BUFFER_BIT : 0));

  const glm::mat4 viewProj = camera.ViewProjection();
  // A disabled sun becomes a black light, which leaves only the ambient part and needs no switch
  // in the shader.
  const glm::vec3 lightColor = lighting.sun.enabled ? lighting.sun.color * lighting.sun.intensity : glm::vec3(0.0f);
  for (const Program& p : meshProgs) {
    // The unlit variants with normals are never built and keep id 0.
    if (!p.id) continue;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(p.cameraPos, 1, glm::value_ptr(camera.position));
    glUniform3fv(p.lightDir, 1, glm::value_ptr(lighting.sun.Direction()));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(lightColor));
    glUniform1i(p.ambientSky, lighting.ambientMode == AmbientMode::sky ? 1 : 0);
    glUniform3fv(p.ambient, 1, glm::value_ptr(lighting.ambientColor));
    glUniform3fv(p.sky, 1, glm::value_ptr(lighting.skyColor));
    glUniform3fv(p.equator, 1, glm::value_ptr(lighting.equatorColor));
    glUniform3fv(p.ground, 1, glm::value_ptr(lighting.groundColor));
  }

  // Split opaque and transparent; transparent far to near along the view axis.
  opaque.clear();
  transparent.clear();
  sortScratch.clear();
  const auto items = list.Meshes();
  // Entries of skipped items keep whatever an earlier frame left in them. That does no harm,
  // because only indices placed in opaque or transparent are looked up.
  itemKeys.resize(items.size());
  itemMeshes.resize(items.size());
  const glm::vec3 fwd = camera.Forward();
  for (uint32_t i = 0; i < items.size(); ++i) {
    const MeshItem& m = items[i];
    if (!m.mesh || !m.material) {
      ++stats.skippedItems;
      continue;
    }
    if (!KeyFor(m, itemKeys[i], itemMeshes[i])) continue;
    const ShaderKind k = m.material->Kind();
    if (k == ShaderKind::transparent || k == ShaderKind::particles) {
      const glm::vec3 p = glm::vec3(m.world[3]);
      // The sort value is the depth of the item's origin along the view direction, not its
      // distance: an object 10 ahead and 5 to the side counts as 10. Items behind the camera get
      // negative values and come last.
      sortScratch.emplace_back(glm::dot(p - camera.position, fwd), i);
    } else {
      opaque.push_back(i);
    }
  }
  // Ties keep the order added (std::sort with the index as tie-break: no
  // temporary buffer, unlike stable_sort).
  std::sort(sortScratch.begin(), sortScratch.end(), [](const auto& a, const auto& b) {
    // Larger depth first, so far items are blended before near ones. For equal depths the lower
    // index, the item added earlier, is drawn first.
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  for (const auto& [d, i] : sortScratch) transparent.push_back(i);
  // Opaque items in any order the depth test allows: grouped by key, so
  // each program, state and mesh is set once; transparent ones keep their
  // order and share a call only with equal neighbours.
  instances.clear();
  // Both calls append to the same instance array, so the transparent batches start where the
  // opaque ones end and a single upload serves both. It must follow both calls and come before the
  // first draw.
  Batch(list, opaque, true, opaqueBatches);
  Batch(list, transparent, false, transparentBatches);
  UploadInstances();

  glEnable(GL_DEPTH_TEST);
  // A surface at exactly the depth already stored still passes, so something drawn later on the
  // same plane is not lost.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  DrawBatches(opaqueBatches);

  DrawLines(list, viewProj);

  glEnable(GL_BLEND);
  // Alpha is blended with its own factors so that the picture's alpha stays a measure of coverage.
  // A half-transparent surface over an opaque one gives 0.5 + 1 * 0.5 = 1; using the colour
  // factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are still hidden by nearer opaque ones but store no depth themselves, so they
  // cannot cut holes into blended items drawn after them.
  glDepthMask(GL_FALSE);
  DrawBatches(transparentBatches);
  DrawParticles(list, camera, viewProj);
  glDepthMask(GL_TRUE);

  DrawUi(list, vw, vh);
  glBindVertexArray(0);
  glFrontFace(GL_CW);
}

// Uploads the mesh and texture if needed and gathers everything that must be equal for two items
// to share a draw call. Colour, opacity and matrices are left out on purpose, since each instance
// brings its own.
bool GlRenderer::Impl::KeyFor(const MeshItem& it, MeshDrawKey& key, const GpuMesh*& gpu) {
  gpu = UseMesh(*it.mesh);
  if (!gpu) {
    ++stats.skippedItems;
    return false;
  }
  uint32_t first = 0, count = gpu->indexCount;
  if (it.submesh >= 0) {
    const Submesh s = it.mesh->GetSubmesh(it.submesh);
    first = s.firstIndex;
    count = s.indexCount;
  }
  // An incomplete last triangle is dropped, so 8 indices draw as 6 and 2 draw nothing.
  count -= count % 3;
  if (count == 0) return false;
  const Material& mat = *it.material;
  const bool lit = mat.Kind() == ShaderKind::lit || mat.Kind() == ShaderKind::transparent;
  // Normals are requested only together with lighting, which matches the variants Init builds, so
  // this index always finds a finished program.
  key.variant = uint8_t((lit ? kVariantLit : 0) | (mat.MainTexture() ? kVariantTextured : 0) |
                        (lit && gpu->hasNormals ? kVariantNormals : 0));
  key.cull = !mat.DoubleSided() && mat.Kind() != ShaderKind::particles;
  // A world scale such as (-1, 1, 1) has determinant -1 and turns each triangle's winding around.
  // Without the flip in DrawBatches, culling would remove the visible side.
  key.mirrored = glm::determinant(glm::mat3(it.world)) < 0.0f;
  // 0 marks an untextured material. Its variant does not sample, so all such items can share a
  // batch as far as the texture goes.
  key.texture = mat.MainTexture() ? TextureFor(mat.MainTexture().get()) : 0;
  key.texST = mat.MainTextureST();
  key.meshId = it.mesh->Id();
  key.first = first;
  key.count = count;
  return true;
}

// Sorts order in place when grouping and opens a new batch wherever the key differs from the one
// before. With keys A A B A, grouping gives two batches (A x 3, B), and keeping the order gives
// three (A x 2, B, A).
void GlRenderer::Impl::Batch(const DrawList& list, std::vector<uint32_t>& order, bool group,
                             std::vector<MeshBatch>& out) {
  out.clear();
  const auto items = list.Meshes();
  if (group) {
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
      const MeshDrawKey &ka = itemKeys[a], &kb = itemKeys[b];
      // The index decides between equal keys, so the result does not depend on how std::sort
      // treats equal elements.
      if (ka == kb) return a < b;
      return ka < kb;
    });
  }
  for (uint32_t idx : order) {
    const MeshItem& it = items[idx];
    const MeshDrawKey& key = itemKeys[idx];
    if (out.empty() || !(out.back().key == key)) {
      out.push_back(MeshBatch{key, itemMeshes[idx]->vao, uint32_t(instances.size()), 0, 0});
    }
    const Material& mat = *it.material;
    const bool blended = mat.Kind() == ShaderKind::transparent || mat.Kind() == ShaderKind::particles;
    const glm::mat3 m3(it.world);
    // The inverse transpose keeps normals at right angles to the surface under uneven scaling: a
    // scale of (2, 1, 1) multiplies the normal's x by 0.5. The changed length is harmless, as the
    // shader normalises it. The alpha factor counts only for blended kinds; opaque ones get 1.
    instances.push_back(MeshInstance{it.world, glm::inverseTranspose(m3), mat.Color(),
                                     blended ? std::clamp(mat.AlphaFactor(), 0.0f, 1.0f) : 1.0f});
    ++out.back().instanceCount;
    out.back().triangles += int(key.count / 3);
  }
}

void GlRenderer::Impl::UploadInstances() {
  if (instances.empty()) return;
  const size_t bytes = instances.size() * sizeof(MeshInstance);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  if (bytes > instanceCapacityBytes) instanceCapacityBytes = std::max(bytes, instanceCapacityBytes * 2);
  // Orphan the old storage so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacityBytes), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances.data());
}

// Expects the blending and depth state from DrawScene and the instances from UploadInstances.
// Program changes are tracked so that neighbouring batches of one variant switch only once.
void GlRenderer::Impl::DrawBatches(const std::vector<MeshBatch>& batches) {
  glActiveTexture(GL_TEXTURE0);
  int program = -1;
  for (const MeshBatch& b : batches) {
    const MeshDrawKey& k = b.key;
    const Program& prog = meshProgs[k.variant];
    if (program != k.variant) {
      glUseProgram(prog.id);
      program = k.variant;
    }
    glFrontFace(k.mirrored ? GL_CCW : GL_CW);
    if (k.cull) {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
    } else {
      glDisable(GL_CULL_FACE);
    }
    glUniform4fv(prog.texST, 1, glm::value_ptr(k.texST));
    glBindTexture(GL_TEXTURE_2D, k.texture ? k.texture : whiteTex);
    glBindVertexArray(b.vao);
    // Attribute pointers take the buffer bound at the time they are set, and the last upload may
    // have left another one bound.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // OpenGL 3.3 has no draw call with a starting instance, so the pointers are moved to the
    // batch's first instance. At 120 bytes each, a batch starting at instance 10 begins at byte
    // 1200.
    const size_t base = size_t(b.firstInstance) * sizeof(MeshInstance);
    for (GLuint c = 0; c < 4; ++c)
      InstanceAttrib(4 + c, 4, base + offsetof(MeshInstance, model) + c * sizeof(glm::vec4));
    for (GLuint c = 0; c < 3; ++c)
      InstanceAttrib(8 + c, 3, base + offsetof(MeshInstance, normalMat) + c * sizeof(glm::vec3));
    InstanceAttrib(11, 4, base + offsetof(MeshInstance, color));
    InstanceAttrib(12, 1, base + offsetof(MeshInstance, alphaFactor));
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(k.count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(size_t(k.first) * sizeof(uint32_t)),
                            GLsizei(b.instanceCount));
    ++stats.drawCalls;
    stats.meshItems += int(b.instanceCount);
    stats.triangles += b.triangles;
  }
  glFrontFace(GL_CW);
}

// Runs between the opaque and transparent passes. Lines are tested against the opaque depth and
// also write their own, so blended items behind a line do not cover it. Blending is on only for
// this call, which lets a line's alpha take effect.
void GlRenderer::Impl::DrawLines(const DrawList& list, const glm::mat4& viewProj) {
  const auto lines = list.Lines();
  if (lines.empty()) return;
  lineVerts.clear();
  for (const LineItem& l : lines) {
    lineVerts.push_back({l.a, {0, 0}, l.color});
    lineVerts.push_back({l.b, {0, 0}, l.color});
  }
  glUseProgram(colorProg.id);
  glUniformMatrix4fv(colorProg.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform4f(colorProg.color, 1, 1, 1, 1);
  glUniform4f(colorProg.texST, 1, 1, 0, 0);
  glUniform1f(colorProg.alphaFactor, 1.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, whiteTex);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  lineBuf.Upload(lineVerts.data(), lineVerts.size() * sizeof(ColorVertex));
  glDrawArrays(GL_LINES, 0, GLsizei(lineVerts.size()));
  glDisable(GL_BLEND);
  ++stats.drawCalls;
  stats.lines += int(lines.size());
}

// Turns each particle into four world-space corners on the CPU and draws one call per batch, in
// the order given, without sorting by depth. It inherits blending and the switched-off depth
// writes from DrawScene.
void GlRenderer::Impl::DrawParticles(const DrawList& list, const Camera& camera, const glm::mat4& viewProj) {
  const auto parts = list.Particles();
  particleVerts.clear();
  particleRuns.clear();
  const glm::vec3 right = camera.Right(), up = camera.Up();
  for (const ParticleBatch& b : list.ParticleBatches()) {
    // The sum is made in size_t because two 32-bit numbers could wrap round and pass the test. A
    // batch that reaches past the particle array is left out as a whole.
    if (!b.material || b.count == 0 || size_t(b.first) + b.count > parts.size()) continue;
    ParticleRun run{b.material, uint32_t(particleVerts.size() / 4), 0};
    for (uint32_t i = b.first; i < b.first + b.count; ++i) {
      const ParticleItem& p = parts[i];
      const float h = p.size * 0.5f;
      const float c = std::cos(p.rotation * kDeg2Rad), s = std::sin(p.rotation * kDeg2Rad);
      // Half-extent axes turned within the camera plane. At 90 degrees rx points up and ry points
      // left, a counter-clockwise quarter turn for the viewer. Both have length h, so the full
      // width is p.size.
      const glm::vec3 rx = (right * c + up * s) * h, ry = (up * c - right * s) * h;
      // Corners clockwise as seen by the camera: bottom-left, top-left,
      // top-right, bottom-right (culling is off for particles anyway).
      particleVerts.push_back({p.position - rx - ry, {0, 0}, p.color});
      particleVerts.push_back({p.position - rx + ry, {0, 1}, p.color});
      particleVerts.push_back({p.position + rx + ry, {1, 1}, p.color});
      particleVerts.push_back({p.position + rx - ry, {1, 0}, p.color});
      ++run.quadCount;
    }
    particleRuns.push_back(run);
  }
  if (particleRuns.empty()) return;
  const size_t quads = particleVerts.size() / 4;
  // The vertex array has to be bound before the index buffer below, because it records that
  // binding.
  glBindVertexArray(particleBuf.vao);
  if (quadIndices.size() < quads * 6) {
    const size_t have = quadIndices.size() / 6;
    // The pattern is the same for any particles, so it is uploaded only when it has to grow, and
    // then at least doubled: with 100 quads on hand and 120 needed, it grows to 200. Quad 1 gets
    // the indices 4 5 6 4 6 7.
    const size_t want = std::max(quads, have * 2);
    for (size_t q = have; q < want; ++q) {
      const uint32_t b = uint32_t(q * 4);
      quadIndices.insert(quadIndices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleBuf.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(quadIndices.size() * sizeof(uint32_t)), quadIndices.data(),
                 GL_STATIC_DRAW);
  }
  particleBuf.Upload(particleVerts.data(), particleVerts.size() * sizeof(ColorVertex));
  glUseProgram(colorProg.id);
  glUniformMatrix4fv(colorProg.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  for (const ParticleRun& r : particleRuns) {
    const Material& m = *r.material;
    glUniform4fv(colorProg.color, 1, glm::value_ptr(m.Color()));
    glUniform4fv(colorProg.texST, 1, glm::value_ptr(m.MainTextureST()));
    glUniform1f(colorProg.alphaFactor, std::clamp(m.AlphaFactor(), 0.0f, 1.0f));
    glBindTexture(GL_TEXTURE_2D, m.MainTexture() ? TextureFor(m.MainTexture().get()) : softDotTex);
    glDrawElements(GL_TRIANGLES, GLsizei(r.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(size_t(r.firstQuad) * 6 * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.particles += int(r.quadCount);
  }
}

// Appends two triangles for one UI rectangle and joins the last run if texture and clipping agree.
// r is the part really drawn, while item.rect supplies the pivot: a half-filled bar turns about
// the centre of the full bar.
void GlRenderer::Impl::AddUiQuad(const UiItem& item, const Rect& r, const glm::vec4& uv, const glm::vec4& color,
                                 const Texture* tex) {
  // The clip rectangle is compared only when clipping is on. Comparing its bytes is enough, since
  // values that are equal but stored differently merely open one more run.
  if (uiRuns.empty() || uiRuns.back().texture != tex || uiRuns.back().clip != item.clip ||
      (item.clip && std::memcmp(&uiRuns.back().clipRect, &item.clipRect, sizeof(Rect)) != 0)) {
    uiRuns.push_back(UiRun{tex, item.clip, item.clipRect, uint32_t(uiVerts.size()), 0});
  }
  // Corners relative to the item's rect centre (rotation pivot).
  const glm::vec2 centre(item.rect.x + item.rect.width * 0.5f, item.rect.y + item.rect.height * 0.5f);
  const float c = std::cos(item.rotation * kDeg2Rad), s = std::sin(item.rotation * kDeg2Rad);
  // Positive angles turn counter-clockwise because y points up: at 90 degrees an offset of (1, 0)
  // becomes (0, 1).
  auto corner = [&](float x, float y) {
    const glm::vec2 d = glm::vec2(x, y) - centre;
    return centre + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
  };
  const glm::vec2 p0 = corner(r.x, r.y), p1 = corner(r.x, r.y + r.height), p2 = corner(r.x + r.width, r.y + r.height),
                  p3 = corner(r.x + r.width, r.y);
  const glm::vec2 t0(uv.x, uv.y), t1(uv.x, uv.y + uv.w), t2(uv.x + uv.z, uv.y + uv.w), t3(uv.x + uv.z, uv.y);
  uiVerts.insert(uiVerts.end(), {{p0, t0, color}, {p1, t1, color}, {p2, t2, color},
                                 {p0, t0, color}, {p2, t2, color}, {p3, t3, color}});
  uiRuns.back().count += 6;
}

// Collects all items into one vertex array first and then draws run by run, so the whole UI needs
// a single upload. vw and vh are the size of the surface drawn into, which for a render target is
// the target's size.
void GlRenderer::Impl::DrawUi(const DrawList& list, int vw, int vh) {
  const auto items = list.Ui();
  if (items.empty()) return;
  uiVerts.clear();
  uiRuns.clear();
  for (const UiItem& item : items) {
    glm::vec4 color = item.color;
    color.a *= std::clamp(item.opacity, 0.0f, 1.0f);
    if (item.kind == UiKind::quad) {
      const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
      if (fill <= 0.0f || item.rect.width <= 0.0f || item.rect.height <= 0.0f) continue;
      Rect r = item.rect;
      // Rectangle and texture are cut by the same share, so the image is cropped and not squeezed:
      // a 200 pixel wide quad with a fill of 0.25 shows the left quarter of its texture on 50
      // pixels.
      r.width *= fill;
      glm::vec4 uv = item.uvRect;
      uv.z *= fill;
      AddUiQuad(item, r, uv, color, item.texture);
      ++stats.uiQuads;
    } else {
      const std::string_view text = list.TextOf(item);
      if (!item.font || text.empty()) continue;
      const Texture* tex = textCache.Get(*item.font, text, item.hAlign);
      if (!tex) continue;
      // Text keeps the size of its texture and is only positioned by the rectangle. If it is
      // larger it sticks out, and only clip cuts it off.
      const float w = float(tex->Width()), h = float(tex->Height());
      const Rect& b = item.rect;
      float x = item.hAlign == HAlign::left ? b.x : item.hAlign == HAlign::center ? b.x + (b.width - w) * 0.5f
                                                                                    : b.x + b.width - w;
      float y = item.vAlign == VAlign::bottom ? b.y : item.vAlign == VAlign::middle ? b.y + (b.height - h) * 0.5f
                                                                                      : b.y + b.height - h;
      // Text 51 wide centred in a 100 wide rectangle at 0 would start at 24.5 and be blurred by
      // filtering; it starts at 25 instead. Rotated text misses the pixel grid anyway, so it is
      // left unrounded.
      if (item.rotation == 0.0f) {  // whole pixels keep glyphs sharp
        x = std::round(x);
        y = std::round(y);
      }
      AddUiQuad(item, Rect{x, y, w, h}, glm::vec4(0, 0, 1, 1), color, tex);
      ++stats.texts;
    }
  }
  if (uiVerts.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(uiProg.id);
  glUniform2f(uiProg.screen, float(vw), float(vh));
  uiBuf.Upload(uiVerts.data(), uiVerts.size() * sizeof(UiVertex));
  glActiveTexture(GL_TEXTURE0);
  for (const UiRun& r : uiRuns) {
    if (r.clip) {
      // Rounded outwards so that partly covered pixels stay visible: x = 10.4 with width 20.2 ends
      // at 30.6 and gives the columns from 10 up to 31, a width of 21. The scissor is an upright
      // screen rectangle and does not turn with the item.
      const int x0 = int(std::floor(r.clipRect.x)), y0 = int(std::floor(r.clipRect.y));
      const int x1 = int(std::ceil(r.clipRect.x + r.clipRect.width)), y1 = int(std::ceil(r.clipRect.y + r.clipRect.height));
      // Nothing would be visible, and glScissor raises an error for a negative size.
      if (x1 <= x0 || y1 <= y0) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(x0, y0, x1 - x0, y1 - y0);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, TextureFor(r.texture));
    glDrawArrays(GL_TRIANGLES, GLint(r.first), GLsizei(r.count));
    ++stats.drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

// ---------------------------------------------------------------------------
// 6. Renderer interface

std::unique_ptr<GlRenderer> GlRenderer::Create(int width, int height, int msaaSamples, std::string* error) {
  auto fail = [&](const std::string& text) -> std::unique_ptr<GlRenderer> {
    log::Error("Render: " + text);
    if (error) *error = text;
    return nullptr;
  };
  if (!SDL_GL_GetCurrentContext()) return fail("no current OpenGL context");
#ifndef __EMSCRIPTEN__
  if (epoxy_gl_version() < 33) return fail("OpenGL 3.3 is required");
#endif
  auto impl = std::make_unique<Impl>();
  impl->width = std::clamp(width, 1, kMaxImageSide);
  impl->height = std::clamp(height, 1, kMaxImageSide);
  std::string why;
  if (!impl->Init(impl->width, impl->height, msaaSamples, why)) {
    // Impl has no destructor that frees GL objects, so those made before the failure must be
    // deleted here.
    impl->Destroy();
    return fail(why);
  }
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

// Looks for the names of known software rasterisers in the driver's renderer string. The search is
// case-sensitive, and without a current context the answer is false.
bool GlRenderer::ContextIsSoftware() {
  if (!SDL_GL_GetCurrentContext()) return false;
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return false;
  const std::string_view n(name);
  for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (n.find(soft) != std::string_view::npos) return true;
  return false;
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The GL context has to be current here, so the renderer must be destroyed before the context is.
GlRenderer::~GlRenderer() {
  if (impl_) impl_->Destroy();
}

void GlRenderer::SetScreenSize(int width, int height) {
  width = std::clamp(width, 1, kMaxImageSide);
  height = std::clamp(height, 1, kMaxImageSide);
  // Compared after clamping, so asking for the current size again keeps the buffers and the last
  // picture.
  if (width == impl_->width && height == impl_->height) return;
  impl_->width = width;
  impl_->height = height;
  impl_->ResizeFrame(width, height);
}

int GlRenderer::ScreenWidth() const { return impl_->width; }
int GlRenderer::ScreenHeight() const { return impl_->height; }

// Draws into the off-screen frame, resolves it if multisampled and copies it to the window's back
// buffer. Swapping the window is left to the caller. Statistics start from zero, so they cover
// this call only.
void GlRenderer::Render(const DrawList& list, const Camera& camera, const Lighting& lighting) {
  Impl& m = *impl_;
  m.stats = {};
  ++m.useTick;
  ++m.frames;
  // Runs before the scene touches the caches, so nothing in use by this frame can be freed during
  // it.
  m.Sweep();
  Impl::FrameBuffer& f = m.frame;
  if (!f.fbo) return;
  glBindFramebuffer(GL_FRAMEBUFFER, f.msFbo ? f.msFbo : f.fbo);
  m.DrawScene(list, camera, lighting, f.width, f.height);
  if (f.msFbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, f.msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, f.fbo);
    // Copying from a multisampled to a plain buffer merges the samples of each pixel. GL demands
    // equal source and destination rectangles for this, so it is kept apart from the copy to the
    // window.
    glBlitFramebuffer(0, 0, f.width, f.height, 0, 0, f.width, f.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  // Copy to the window.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, f.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, f.width, f.height, 0, 0, f.width, f.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  m.haveFrame = true;
}

void GlRenderer::RenderToTarget(RenderTarget& target, const DrawList& list, const Camera& camera,
                                const Lighting& lighting) {
  Impl& m = *impl_;
  m.stats = {};
  ++m.useTick;
  // Prepared before drawingTarget is set and before binding, since a rebuild binds and changes
  // frame buffers itself.
  Impl::GpuTarget* g = m.UseTarget(target);
  if (!g) return;
  // While this is set, TextureFor gives black for the target's own texture, because sampling a
  // texture that is being drawn into has no defined result. It must go back to 0 afterwards, or
  // other draws would see this target as black.
  m.drawingTarget = target.Id();
  glBindFramebuffer(GL_FRAMEBUFFER, g->fbo);
  m.DrawScene(list, camera, lighting, g->width, g->height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  m.drawingTarget = 0;
}

namespace {
// Leaves out untouched on failure: the pixels go into a local image that is moved over only after
// the error check.
bool ReadFbo(GLuint fbo, int w, int h, Image& out) {
  Image img(w, h);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL rows start at the bottom, as Image rows do.
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  if (glGetError() != GL_NO_ERROR) return false;
  out = std::move(img);
  return true;
}
}  // namespace

// Reads the resolved frame buffer and not the window, so the result does not depend on whether the
// window was swapped since.
bool GlRenderer::ReadPixels(Image& out) {
  const Impl::FrameBuffer& f = impl_->frame;
  if (!impl_->haveFrame || !f.fbo) return false;
  return ReadFbo(f.fbo, f.width, f.height, out);
}

bool GlRenderer::ReadScreen(Image& out) {
  const Impl::FrameBuffer& f = impl_->frame;
  if (!impl_->haveFrame) return false;
  Image img(f.width, f.height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // After a buffer swap the contents of the back buffer are undefined, so this has to be called
  // after Render and before the swap.
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, f.width, f.height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
  if (glGetError() != GL_NO_ERROR) return false;
  out = std::move(img);
  return true;
}

bool GlRenderer::ReadPixels(const RenderTarget& target, Image& out) {
  auto it = impl_->targets.find(target.Id());
  // A target changed since its last draw is refused, because the cached picture belongs to the
  // older version.
  if (it == impl_->targets.end() || !it->second.valid || it->second.version != target.Version()) return false;
  return ReadFbo(it->second.fbo, it->second.width, it->second.height, out);
}

const RenderStats& GlRenderer::Stats() const { return impl_->stats; }
uint64_t GlRenderer::FrameCount() const { return impl_->frames; }
size_t GlRenderer::CachedMeshes() const { return impl_->meshes.size(); }
size_t GlRenderer::CachedTextures() const { return impl_->textures.size(); }
size_t GlRenderer::TargetDepthBuffers() const { return impl_->sharedDepths.size(); }

}  // namespace ri
