// kiln's frame times beside Mesa's llvmpipe (through OSMesa) drawing the same scenes: the same triangles,
// target sizes, back-face culling, depth test, per-vertex lighting, bilinear texturing and read-back.
// Prints each scene's time in both and kiln's time over llvmpipe's, on one thread and on four. llvmpipe
// reads its thread count once, when its first context is made, so each llvmpipe run has a child process
// of its own, forked before kiln starts any thread.
// The buffer-object entry points, which OSMesa exports itself, declared by the gl.h that osmesa.h brings.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/osmesa.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include "bench/support/BenchScenes.h"
#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"

namespace {

using namespace kiln;
using namespace bench_scenes;

// The kind picks the scene in Build; Detection128 and Photo228x512 also pick a read-back and its
// pixel format, in kiln's frame and in llvmpipe's alike.
enum class SceneKind { Lit540x1200, Detection128, Photo228x512, Window540x1200, Quad540x1200 };

struct SceneName {
    SceneKind kind;
    const char* name;
};

// The order matters: the child reports its times in this order without names, and main pairs them
// with kiln's by index.
constexpr std::array<SceneName, 5> kScenes = {{
    {SceneKind::Lit540x1200, "LitTexturedScene540x1200"},
    {SceneKind::Detection128, "DetectionFrame128WithReadBack"},
    {SceneKind::Photo228x512, "PhotoCapture228x512Rgb565"},
    {SceneKind::Window540x1200, "WindowFrame540x1200"},
    {SceneKind::Quad540x1200, "FullScreenTexturedQuad (unlit)"},
}};

// One scene built by the shared scene code, with the cameras and read-back image it draws through.
struct Built {
    // Owns the scene that the raw pointers below point into, so they are good only as long as this
    // Built lives. Moving a Built leaves the engine where it is, so the pointers survive the
    // return from Build. As the first member it is destroyed last, after readBack has let go of
    // its texture.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;  // the one camera, or the main camera of the window frame
    // Null for every scene but the window frame; KilnFrame and TimeLlvmpipe test it to choose the
    // two-camera path.
    Camera* feed = nullptr;    // the window frame's room camera
    Ref<Texture2D> readBack;
    int width = 0;
    int height = 0;
};

// Makes a fresh engine with one scene in it. The thread count is set before the scene is built and
// so before any timed frame. A missing room ends the process with status 1, which RunLlvmpipe sees
// as a failed run when it happens in the child.
Built Build(SceneKind kind, int threads) {
    Built built;
    Engine& engine = *built.engine;
    built.renderer = &engine.Install(std::make_unique<Renderer>(engine));
    built.renderer->settings().threads = threads;
    switch (kind) {
        case SceneKind::Lit540x1200:
            built.camera = &LitTexturedScene(engine, 540, 1200);
            break;
        case SceneKind::Detection128:
            built.camera = &DetectionScene(engine);
            built.readBack = engine.CreateAsset<Texture2D>(engine, 128, 128, TextureFormat::RGB24);
            break;
        case SceneKind::Photo228x512:
            built.camera = &LitTexturedScene(engine, 228, 512);
            built.readBack = engine.CreateAsset<Texture2D>(engine, 228, 512, TextureFormat::RGB565);
            break;
        case SceneKind::Window540x1200: {
            Resources& resources =
                engine.Install(std::make_unique<Resources>(engine, ContentFolder::BuiltIn()));
            built.feed = WindowScene(engine, resources);
            if (built.feed == nullptr) {
                std::fprintf(stderr, "bench_peer: the virtual room is missing\n");
                std::exit(1);
            }
            built.camera = built.renderer->mainCamera();
            // The size is given here and the case returns at once, because the lines after the
            // switch take it from the camera's target texture.
            built.width = 540;
            built.height = 1200;
            return built;
        }
        case SceneKind::Quad540x1200:
            built.camera = &FullScreenQuadScene(engine, ShaderKind::Unlit);
            break;
    }
    // The other four scenes arrive here, and their camera must have a target texture: it sets the
    // size of the llvmpipe picture and of the read-back.
    built.width = built.camera->targetTexture()->width();
    built.height = built.camera->targetTexture()->height();
    return built;
}

// One timed kiln frame. The window scene goes through the renderer's whole Render, with both
// cameras; the others render their single camera and then read back if the scene has an image for
// it.
void KilnFrame(Built& built) {
    if (built.feed != nullptr) {
        built.renderer->Render();
        return;
    }
    built.camera->Render();
    if (built.readBack) {
        // The camera's target is active just for the ReadPixels call; the pop keeps pushes and
        // pops even over hundreds of frames.
        built.renderer->PushActiveTarget(built.camera->targetTexture().get());
        built.renderer->ReadPixels(*built.readBack, RectInt{0, 0, built.width, built.height}, 0, 0);
        built.renderer->PopActiveTarget();
        built.readBack->Apply();
    }
}

// The median of a frame's wall-clock time in milliseconds, after a few frames to warm up.
double TimeFrames(const std::function<void()>& frame) {
    using Clock = std::chrono::steady_clock;
    // These frames are not timed, so costs met only in the first frames stay out of the median.
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    std::vector<double> times;
    const Clock::time_point begin = Clock::now();
    // Takes at least 15 samples, then goes on until 300 samples or two seconds. At 1 ms a frame it
    // stops at 300 after about 0.3 s; at 10 ms, at about 200 after 2 s; at 200 ms it has 10 after
    // 2 s and goes on to 15.
    while (times.size() < 15 || (times.size() < 300 && Clock::now() - begin < std::chrono::seconds(2))) {
        const Clock::time_point start = Clock::now();
        frame();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    // Only the middle element has to be in its sorted place, so no full sort is needed. With 15
    // samples that is index 7, the eighth smallest; with an even count it is the upper of the two
    // middle ones, index 150 of 300.
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2),
                     times.end());
    return times[times.size() / 2];
}

// [SECTION] the same scene through OpenGL --------------------------------------------------------------

struct GlDraw {
    // A name stays 0 where the mesh has no such data; hasNormals and hasUVs tell DrawPass which
    // ones it may bind.
    GLuint buffers[4] = {};  // positions, normals, uv, triangles
    GLsizei indices = 0;
    bool hasNormals = false;
    bool hasUVs = false;
    glm::mat4 model{1};
    // The centre of the renderer's bounds, from which DrawPass works out the sorting depth.
    glm::vec3 center{0};
    int layer = 0;
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    bool twoSided = false;
    Color color = Color::White();
    GLuint texture = 0;
};

// Copies a texture's texels into a new GL texture with the same filter and wrap modes. A GL
// context must be current.
GLuint Upload(const Texture& texture) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const PixelBuffer& texels = texture.texels();
    // Rows bottom first and bytes R, G, B, A in memory, as GL reads them; no mipmaps, as kiln has none.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texels.width(), texels.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.data());
    // The filter has to be set: GL's default minifying filter expects mipmaps, and a texture with
    // level 0 alone would count as incomplete and not be sampled.
    const GLint filter = texture.filterMode() == FilterMode::Bilinear ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = texture.wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return name;
}

// glBufferData copies the vector during the call, so the caller may pass a temporary such as the
// scaled uv list.
template <class T>
GLuint StaticBuffer(GLenum target, const std::vector<T>& data) {
    GLuint name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(target, name);
    glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
    return name;
}

// Every mesh renderer's submeshes as GL buffers, in creation order, as kiln's renderer holds them.
std::vector<GlDraw> UploadScene(Engine& engine) {
    // Runs once per scene, before timing. Matrices, bounds and colours are copied as they stand,
    // so the GL frames draw a still scene.
    std::vector<GlDraw> draws;
    for (MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>()) {
        const Mesh* mesh = renderer->mesh().get();
        if (mesh == nullptr || renderer->sharedMaterials().empty()) {
            continue;
        }
        const auto& materials = renderer->sharedMaterials();
        for (int submesh = 0; submesh < mesh->subMeshCount(); ++submesh) {
            // A mesh with more submeshes than materials uses the last material for the rest: with
            // 3 submeshes and 2 materials, submesh 2 takes material 1. The list is not empty here,
            // so the subtraction cannot wrap.
            const Material* material =
                materials[std::min(static_cast<std::size_t>(submesh), materials.size() - 1)].get();
            if (material == nullptr) {
                continue;
            }
            GlDraw draw;
            draw.model = renderer->transform().localToWorldMatrix();
            draw.center = renderer->bounds().center;
            draw.layer = renderer->gameObject().layer();
            draw.shader = material->shader();
            draw.blend = material->blendMode();
            draw.twoSided = material->twoSided();
            draw.color = material->color();
            draw.buffers[0] = StaticBuffer(GL_ARRAY_BUFFER, mesh->vertices());
            draw.hasNormals = mesh->hasNormals();
            if (draw.hasNormals) {
                draw.buffers[1] = StaticBuffer(GL_ARRAY_BUFFER, mesh->normals());
            }
            const Texture* texture = material->mainTexture().get();
            // Without a texture that has texels the uv are not uploaded either, and the draw shows
            // the material's colour alone.
            draw.hasUVs = mesh->hasUVs() && texture != nullptr && !texture->texels().empty();
            if (draw.hasUVs) {
                std::vector<glm::vec2> uv = mesh->uv();
                for (glm::vec2& t : uv) {
                    // Tiling and offset are worked into the coordinates, so DrawPass needs no
                    // texture matrix. With scale 2 and offset 0.25, a coordinate of 0.5 becomes
                    // 1.25, which the wrap mode then handles.
                    t = t * material->mainTextureScale() + material->mainTextureOffset();
                }
                draw.buffers[2] = StaticBuffer(GL_ARRAY_BUFFER, uv);
                draw.texture = Upload(*texture);
            }
            const std::vector<std::uint32_t>& triangles = mesh->GetTriangles(submesh);
            draw.buffers[3] = StaticBuffer(GL_ELEMENT_ARRAY_BUFFER, triangles);
            // This counts indices, not triangles, as glDrawElements expects; their 32 bits match
            // its GL_UNSIGNED_INT.
            draw.indices = static_cast<GLsizei>(triangles.size());
            draws.push_back(draw);
        }
    }
    return draws;
}

// Sets the fixed-function lights once per context. The ambient probe is evaluated for the upward
// direction alone, since GL's light model takes one ambient colour for the whole scene.
void SetLights(Engine& engine, const RenderSettings& settings) {
    const Color ambient = settings.ambientProbe.Evaluate({0, 1, 0}) * settings.ambientIntensity;
    const GLfloat ambientColor[4] = {ambient.r, ambient.g, ambient.b, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambientColor);
    glMatrixMode(GL_MODELVIEW);
    // GL transforms a light's position by the modelview matrix current at the glLightfv call. The
    // identity keeps the directions in world space, which is where DrawPass lights: it puts only
    // the model matrix in modelview and the view in the projection.
    glLoadIdentity();
    int index = 0;
    for (Light* light : engine.FindObjectsOfType<Light>()) {
        // Fixed-function GL promises no more than eight lights, GL_LIGHT0 to GL_LIGHT7, so any
        // further ones are left out.
        if (index == 8) {
            break;
        }
        const GLenum name = GL_LIGHT0 + static_cast<GLenum>(index++);
        // GL wants the vector from the surface toward the light, hence the minus; the 0 as fourth
        // component below makes the light directional.
        const glm::vec3 toward = -light->direction();
        const Color c = light->finalColor();
        const GLfloat position[4] = {toward.x, toward.y, toward.z, 0};
        const GLfloat diffuse[4] = {c.r, c.g, c.b, 1};
        const GLfloat none[4] = {0, 0, 0, 1};
        glLightfv(name, GL_POSITION, position);
        glLightfv(name, GL_DIFFUSE, diffuse);
        glLightfv(name, GL_SPECULAR, none);
        // The lights add no ambient of their own, so the scene's ambient, set in the light model,
        // counts once however many lights there are.
        glLightfv(name, GL_AMBIENT, none);
        glEnable(name);
    }
}

// One camera's pass: opaque draws front to back, then the rest back to front, as kiln orders them.
void DrawPass(const std::vector<GlDraw>& draws, const Camera& camera) {
    const CameraView view = CameraView::From(camera);
    // kiln's clip depth runs from 0 to w, GL's from -w to w.
    glm::mat4 depthRange(1);
    // glm indexes by column first, so these two entries give z' = 2z - w: a depth of 0 becomes -w,
    // 0.25w becomes -0.5w, and w stays w.
    depthRange[2][2] = 2;
    depthRange[3][2] = -1;
    glMatrixMode(GL_PROJECTION);
    // The view is part of the projection matrix here, which leaves modelview free for each draw's
    // model matrix and keeps lighting in world space.
    glLoadMatrixf(glm::value_ptr(depthRange * view.viewProjection));
    std::vector<const GlDraw*> ordered;
    for (const GlDraw& draw : draws) {
        // The range test must come before the shift, as shifting a 32-bit mask by a negative count
        // or by 32 or more is undefined. The shift binds tighter than the &, so this tests the
        // layer's own bit.
        if (draw.layer >= 0 && draw.layer < 32 && (view.cullingMask >> draw.layer & 1u) != 0) {
            ordered.push_back(&draw);
        }
    }
    const auto depth = [&](const GlDraw* d) { return glm::dot(d->center - view.position, view.forward); };
    // The sort is stable, so draws of equal depth keep their creation order and transparent ones
    // among them blend in the same order in every frame.
    std::stable_sort(ordered.begin(), ordered.end(), [&](const GlDraw* a, const GlDraw* b) {
        const bool aLast = a->blend == BlendMode::Transparent;
        const bool bLast = b->blend == BlendMode::Transparent;
        if (aLast != bLast) {
            // Just one of the two is transparent here; a goes first exactly when that one is b.
            return bLast;
        }
        return aLast ? depth(a) > depth(b) : depth(a) < depth(b);
    });
    glMatrixMode(GL_MODELVIEW);
    for (const GlDraw* draw : ordered) {
        glLoadMatrixf(glm::value_ptr(draw->model));
        // GL state carries over from draw to draw, so each switch in this loop is set both ways
        // rather than only turned on.
        if (draw->twoSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        // A mesh without normals is drawn unlit even with the Lit shader, as there is no normal
        // buffer to bind.
        const bool lit = draw->shader == ShaderKind::Lit && draw->hasNormals;
        if (lit) {
            glEnable(GL_LIGHTING);
        } else {
            glDisable(GL_LIGHTING);
        }
        const bool transparent = draw->blend == BlendMode::Transparent;
        if (transparent) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        // Transparent draws are still tested against depth but do not write it, so they do not
        // hide what is drawn after them.
        glDepthMask(transparent ? GL_FALSE : GL_TRUE);
        const bool colour = draw->shader != ShaderKind::DepthOnly;
        // A DepthOnly draw writes no colour, but its depth still hides what lies behind it.
        glColorMask(colour, colour, colour, colour);
        // Where lighting is on, GL_COLOR_MATERIAL turns this colour into the ambient and diffuse
        // material, so the same call serves lit and unlit draws.
        glColor4f(draw->color.r, draw->color.g, draw->color.b, draw->color.a);
        glBindBuffer(GL_ARRAY_BUFFER, draw->buffers[0]);
        // The pointer call records the buffer bound at that moment, so each bind must come just
        // before it; the null is an offset of 0 into that buffer.
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        if (lit) {
            glEnableClientState(GL_NORMAL_ARRAY);
            glBindBuffer(GL_ARRAY_BUFFER, draw->buffers[1]);
            glNormalPointer(GL_FLOAT, 0, nullptr);
        } else {
            glDisableClientState(GL_NORMAL_ARRAY);
        }
        const bool textured = draw->hasUVs && draw->shader != ShaderKind::FlatColor;
        if (textured) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, draw->texture);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glBindBuffer(GL_ARRAY_BUFFER, draw->buffers[2]);
            glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
        } else {
            glDisable(GL_TEXTURE_2D);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, draw->buffers[3]);
        glDrawElements(GL_TRIANGLES, draw->indices, GL_UNSIGNED_INT, nullptr);
    }
    // glClear obeys these masks. If the last draw was transparent or DepthOnly and they stayed
    // off, the next clear would leave old depth or colour in place.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
}

void Clear(const Camera& camera) {
    const Color c = camera.backgroundColor();
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The feed texture stretched over the whole target, as kiln's background clear does.
void DrawBackground(GLuint texture) {
    // With the depth test off GL writes no depth either, so the quad leaves the freshly cleared
    // depth as it is for the main camera's draws.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    // The quad's corners run counter-clockwise while front faces are set to clockwise, so culling
    // would drop it.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glMatrixMode(GL_PROJECTION);
    // With both matrices at identity, corners at -1 and 1 cover the whole viewport.
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Texels are multiplied by the current colour, so white shows the feed unchanged.
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
    // DrawPass takes the vertex array and the depth test as already on, so both must be put back;
    // it sets the other switches itself for each draw.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnable(GL_DEPTH_TEST);
}

// The llvmpipe time of every scene, in this process (a child made for the purpose).
std::vector<double> TimeLlvmpipe(std::string& rendererName) {
    std::vector<double> times;
    for (const SceneName& scene : kScenes) {
        // kiln serves here as the source of the scene's meshes, materials, lights and cameras; the
        // frames timed below are GL's.
        Built built = Build(scene.kind, 1);
        // OSMesa draws straight into this memory, one 32-bit RGBA value per pixel, so it must
        // outlive the context, which is destroyed at the end of the loop body.
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(built.width) * built.height);
        // Asks for 24 depth bits, no stencil or accumulation buffer, and no context to share
        // objects with.
        OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
        if (context == nullptr ||
            !OSMesaMakeCurrent(context, pixels.data(), GL_UNSIGNED_BYTE, built.width, built.height)) {
            std::fprintf(stderr, "bench_peer: no OSMesa context\n");
            std::exit(1);
        }
        rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        glViewport(0, 0, built.width, built.height);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        // A scaled model matrix changes the length of the normals; this brings them back to unit
        // length before lighting.
        glEnable(GL_NORMALIZE);
        glEnable(GL_COLOR_MATERIAL);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnableClientState(GL_VERTEX_ARRAY);
        SetLights(*built.engine, built.renderer->settings());
        const std::vector<GlDraw> draws = UploadScene(*built.engine);
        // Three bytes a pixel fit the RGB read-back and are more than the two of RGB565. Rows come
        // to 128 * 3 = 384 and 228 * 2 = 456 bytes, both multiples of GL's default row alignment
        // of 4, so no padding is added.
        std::vector<std::uint8_t> readBack(pixels.size() * 3);
        GLuint feedTexture = 0;
        // The feed's texture gets its storage once, without contents; each frame copies the room's
        // picture into it.
        if (built.feed != nullptr) {
            glGenTextures(1, &feedTexture);
            glBindTexture(GL_TEXTURE_2D, feedTexture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, built.width, built.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        }
        const auto frame = [&] {
            if (built.feed != nullptr) {
                // The room into the feed's picture, then the main camera over it.
                Clear(*built.feed);
                DrawPass(draws, *built.feed);
                // DrawPass leaves other textures bound, and the copy goes into whichever one is
                // bound.
                glBindTexture(GL_TEXTURE_2D, feedTexture);
                glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, built.width, built.height);
                // The room's depth would otherwise hide the main camera's draws. Colour needs no
                // clear, as the background covers every pixel.
                glClear(GL_DEPTH_BUFFER_BIT);
                DrawBackground(feedTexture);
                DrawPass(draws, *built.camera);
            } else {
                Clear(*built.camera);
                DrawPass(draws, *built.camera);
            }
            if (scene.kind == SceneKind::Photo228x512) {
                glReadPixels(0, 0, built.width, built.height, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                             readBack.data());
            } else if (scene.kind == SceneKind::Detection128) {
                glReadPixels(0, 0, built.width, built.height, GL_RGB, GL_UNSIGNED_BYTE, readBack.data());
            }
            // GL may queue its work and return early; waiting for it to finish puts the drawing
            // itself inside the measured time, also in scenes without a read-back.
            glFinish();
        };
        times.push_back(TimeFrames(frame));
        // The scene's textures and buffers go with the context, which shares them with no other,
        // so they are not deleted one by one.
        OSMesaDestroyContext(context);
    }
    return times;
}

struct PeerRun {
    // In the order of kScenes, in milliseconds.
    std::vector<double> times;
    std::string renderer;
};

// llvmpipe's times with `threads` rasteriser threads (0: none beside the caller), in a child process.
PeerRun RunLlvmpipe(int threads) {
    // The child writes its report into a pipe as text, the renderer's name on the first line and
    // then one time per line; the parent reads it to the end, checks the exit status and parses
    // it.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::perror("bench_peer: pipe");
        std::exit(1);
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // Both variables must be set before TimeLlvmpipe makes the first context; the 1 replaces
        // any value inherited from the caller's environment.
        setenv("GALLIUM_DRIVER", "llvmpipe", 1);
        setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
        std::string name;
        const std::vector<double> times = TimeLlvmpipe(name);
        const std::string text = [&] {
            std::string t = name + "\n";
            for (double time : times) {
                t += std::to_string(time) + "\n";
            }
            return t;
        }();
        const ssize_t written = write(pipeEnds[1], text.data(), text.size());
        // _exit skips the exit handlers and stdio buffers copied from the parent, so output the
        // parent has yet to flush is not printed twice. Status 0 means the whole report was
        // written.
        _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    // The parent has to close its own write end: read returns 0 only when no writer is left, so
    // the loop below would otherwise never end.
    close(pipeEnds[1]);
    std::string text;
    char chunk[512];
    for (ssize_t got = 0; (got = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) {
        text.append(chunk, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    // Waiting comes after reading, since a child blocked on a full pipe could not exit.
    waitpid(child, &status, 0);
    PeerRun run;
    std::size_t at = text.find('\n');
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) {
        std::fprintf(stderr, "bench_peer: the llvmpipe run failed\n");
        std::exit(1);
    }
    run.renderer = text.substr(0, at);
    // at stands on the newline before the next number. For "abc\n1.5\n" it starts at 3, the next
    // newline is at 7, the three characters between give 1.5, and at = 7 ends the loop because 8
    // is the text's size.
    while (at + 1 < text.size()) {
        const std::size_t next = text.find('\n', at + 1);
        run.times.push_back(std::stod(text.substr(at + 1, next - at - 1)));
        at = next;
    }
    return run;
}

}  // namespace

// Each llvmpipe run has ended before the next step starts, so no two measurements compete for the
// cores. Its run without extra threads is set against kiln on one thread, its run with four
// against kiln on four.
int main() {
    const PeerRun single = RunLlvmpipe(0);
    const PeerRun threaded = RunLlvmpipe(4);
    std::printf("peer: %s through OSMesa; times are medians of wall-clock frames, in ms\n",
                single.renderer.c_str());
    std::printf("%-32s %9s %9s %7s   %9s %9s %7s\n", "scene", "kiln 1t", "llvmpipe", "ratio", "kiln 4t",
                "llvmpipe", "ratio");
    for (std::size_t i = 0; i < kScenes.size(); ++i) {
        double kiln[2] = {};
        for (int k = 0; k < 2; ++k) {
            // Each thread count gets its own engine, destroyed at the end of the pass, so the two
            // runs share no scene or renderer.
            Built built = Build(kScenes[i].kind, k == 0 ? 1 : 4);
            kiln[k] = TimeFrames([&] { KilnFrame(built); });
        }
        // at() throws if the child reported fewer times than there are scenes, instead of reading
        // past the end.
        const double peer[2] = {single.times.at(i), threaded.times.at(i)};
        // The ratio is kiln's time divided by the peer's: 6 ms against 8 ms prints 0.75.
        std::printf("%-32s %9.3f %9.3f %7.2f   %9.3f %9.3f %7.2f\n", kScenes[i].name, kiln[0], peer[0],
                    kiln[0] / peer[0], kiln[1], peer[1], kiln[1] / peer[1]);
    }
    std::printf(
        "ratio: kiln's time over llvmpipe's (below 1, kiln is faster); llvmpipe threaded with "
        "LP_NUM_THREADS=4, single with LP_NUM_THREADS=0\n");
    return 0;
}
