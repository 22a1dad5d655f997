// Uploads: meshes, textures, cube maps and render targets reach the GPU on first use and again
// whenever their version changes.
#include "platform/render/gl/gl_backend_impl.h"

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"

namespace velorand::render::gl {

namespace {

// The texture object of a texture or cube map for this backend, made when the slot holds none of
// ours (first use, or uploaded by another backend).
GlTexture* TextureIn(GpuSlot& slot, uint64_t backendId, const std::shared_ptr<DeletionQueue>& queue) {
  // The owner test is also what makes the cast below valid: a handle left by another backend need
  // not point to a GlTexture.
  if (slot.owner != backendId || !slot.handle) {
    auto h = std::make_shared<GlTexture>(queue);
    glGenTextures(1, &h->texture);
    slot.handle = h;
    slot.owner = backendId;
    // Zero means nothing has been uploaded yet. The new texture object has no storage, so the
    // callers must take their full upload path; a texture or cube map whose own version were 0
    // would be taken for current and stay empty.
    slot.uploadedVersion = 0;
  }
  return static_cast<GlTexture*>(slot.handle.get());
}

}  // namespace

// Works in two steps: the vertex array and buffers are made once per backend, then filled whenever
// the mesh's version differs from the uploaded one. An unchanged mesh returns without binding
// anything, so callers bind the vertex array themselves before drawing.
GlMesh* GlBackend::Upload(const Mesh& mesh) {
  GpuSlot& slot = mesh.gpu;
  if (slot.owner != id_ || !slot.handle) {
    auto h = std::make_shared<GlMesh>(queue_);
    glGenVertexArrays(1, &h->vao);
    glGenBuffers(1, &h->vbo);
    glGenBuffers(1, &h->ibo);
    glBindVertexArray(h->vao);
    glBindBuffer(GL_ARRAY_BUFFER, h->vbo);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // The index buffer binding is stored in the vertex array, which must still be bound here. The
    // array buffer binding is not; each attribute pointer above captured it when it was set.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, h->ibo);
    slot.handle = h;
    slot.owner = id_;
    slot.uploadedVersion = 0;
  }
  auto* h = static_cast<GlMesh*>(slot.handle.get());
  if (slot.uploadedVersion != mesh.version()) {
    std::vector<MeshVertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
      MeshVertex& v = vertices[i];
      Vector3 p = mesh.positions[i];
      // Normals, colours and uvs may be shorter than the positions, or empty: the missing entries
      // become an upward normal, white and (0, 0). The positions alone decide the vertex count.
      Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::Up();
      Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
      Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{};
      v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {}, {uv.x, uv.y}};
      uint32_t packed = Canvas2D::Pack(c);
      std::memcpy(v.color, &packed, 4);
    }
    // This has to come before the index upload: GL_ELEMENT_ARRAY_BUFFER refers to the bound vertex
    // array's index buffer, so with another mesh's array bound its indices would be overwritten.
    glBindVertexArray(h->vao);
    glBindBuffer(GL_ARRAY_BUFFER, h->vbo);
    // Contents of the same size go into the buffers the mesh has: the driver keeps their storage
    // rather than freeing it and allocating it again.
    const size_t vertexBytes = vertices.size() * sizeof(MeshVertex),
                 indexBytes = mesh.indices.size() * sizeof(uint32_t);
    // Vertices and indices are judged separately, so a mesh that keeps its vertex count but gains
    // triangles reallocates only its index buffer. An empty mesh goes through glBufferData with
    // size zero.
    if (vertexBytes == h->vertexBytes && vertexBytes > 0)
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices.data());
    else
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices.data(), GL_STATIC_DRAW);
    if (indexBytes == h->indexBytes && indexBytes > 0)
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), mesh.indices.data());
    else
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), mesh.indices.data(),
                   GL_STATIC_DRAW);
    h->vertexBytes = vertexBytes;
    h->indexBytes = indexBytes;
    h->SetBytes(static_cast<long>(vertexBytes + indexBytes));
    slot.uploadedVersion = mesh.version();
  }
  return h;
}

// Does nothing while the size stays the same, so it can be called on each use. A new size replaces
// the storage of colour and depth, and the old picture is lost. The framebuffer binding is put
// back at the end, but the texture and renderbuffer bindings are not.
void GlBackend::EnsureTarget(GlTexture& t, int width, int height) {
  if (t.framebuffer && t.width == width && t.height == height) return;
  // May run in the middle of a pass (a material showing a camera's picture): keep its target bound.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  if (!t.framebuffer) {
    glGenFramebuffers(1, &t.framebuffer);
    glGenRenderbuffers(1, &t.depth);
  }
  t.width = width;
  t.height = height;
  t.SetBytes(8L * width * height);  // colour and depth, four bytes each
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps. This texture has only level 0, so without this
  // line it would be incomplete and could not be sampled properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log::Error("a render target of " + std::to_string(width) + "x" + std::to_string(height) +
               " is incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// Mipmapped textures (facades, ground) as the quality level asks. Where it asks for filtering along
// slopes (facades seen at a glancing angle), the levels blend too; below, each pixel reads the nearest
// level, which halves what a software GPU pays for every textured pixel.
void GlBackend::ApplyMipFilter(GlTexture& h) {
  // These settings belong to the texture object, so the caller must have it bound to
  // GL_TEXTURE_2D. The values applied are noted in h, which lets Upload spot a later change of
  // quality level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  blendLevels_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  if (maxAnisotropy_ > 1) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy_);
  h.anisotropy = anisotropy_;
  h.blendsLevels = blendLevels_;
}

GlTexture* GlBackend::Upload(const Texture& texture) {
  GpuSlot& slot = texture.gpu;
  GlTexture* h = TextureIn(slot, id_, queue_);
  // A render target's picture is drawn on the GPU, so there are no pixels to send and the version
  // is not consulted; only its size matters.
  if (texture.isRenderTarget()) {
    EnsureTarget(*h, texture.width(), texture.height());
    return h;
  }
  // A changed quality level needs only new filter settings, not new pixels, so this runs even when
  // the version is current. A texture never uploaded is left out, as the full upload below sets
  // its filter.
  if (texture.filter == FilterMode::kTrilinear && slot.uploadedVersion != 0 &&
      (h->anisotropy != anisotropy_ || h->blendsLevels != blendLevels_)) {
    glBindTexture(GL_TEXTURE_2D, h->texture);
    ApplyMipFilter(*h);
  }
  if (slot.uploadedVersion == texture.version()) return h;
  glBindTexture(GL_TEXTURE_2D, h->texture);
  // Rows are packed without padding. Under GL's default alignment of 4, a one-byte texture 5
  // texels wide would be read as if each row took 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool alpha = texture.format() == TextureFormat::kAlpha8;
  // A texture of the same size that changed in a band of rows (the UI's text atlas) gets only that band.
  if (slot.uploadedVersion != 0 && h->width == texture.width() && h->height == texture.height() &&
      texture.dirtyRowsTo() > texture.dirtyRowsFrom() && texture.filter != FilterMode::kTrilinear) {
    // The end row is exclusive. Rows 10 to 14 of a one-byte texture 256 wide are 4 rows starting
    // at byte 2560. Mipmapped textures never come here, because their smaller levels would keep
    // the old picture.
    int from = texture.dirtyRowsFrom(), rows = texture.dirtyRowsTo() - from;
    const uint8_t* data =
        texture.pixels().data() + static_cast<size_t>(from) * texture.width() * texture.bytesPerPixel();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, from, texture.width(), rows, alpha ? GL_RED : GL_RGBA,
                    GL_UNSIGNED_BYTE, data);
    texture.ClearDirtyRows();
    slot.uploadedVersion = texture.version();
    return h;
  }
  // The full upload covers any pending band, so the mark is dropped; otherwise the next band would
  // also include rows already sent.
  texture.ClearDirtyRows();
  h->width = texture.width();
  h->height = texture.height();
  const long pixels = static_cast<long>(texture.width()) * texture.height() * (alpha ? 1 : 4);
  // A full mipmap chain adds a quarter, a sixteenth and so on, about a third in all: 1024x1024
  // RGBA counts as 5,592,405 bytes rather than 4,194,304.
  h->SetBytes(texture.filter == FilterMode::kTrilinear ? pixels * 4 / 3 : pixels);
  if (alpha) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.width(), texture.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    // Coverage reads as white with that opacity, so text and masks take their colour from vertices.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
  }
  GLint wrap = texture.wrap == WrapMode::kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  switch (texture.filter) {
    case FilterMode::kPoint:
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      break;
    case FilterMode::kBilinear:
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      break;
    case FilterMode::kTrilinear:
      // The smaller levels are computed from level 0, so this must follow the glTexImage2D above
      // and be repeated on every full upload.
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      ApplyMipFilter(*h);
      break;
  }
  slot.uploadedVersion = texture.version();
  return h;
}

GLuint GlBackend::Upload(const CubeMap& cube) {
  GpuSlot& slot = cube.gpu;
  GlTexture* h = TextureIn(slot, id_, queue_);
  if (slot.uploadedVersion != cube.version()) {
    glBindTexture(GL_TEXTURE_CUBE_MAP, h->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The six face targets have consecutive values in the order +X, -X, +Y, -Y, +Z, -Z, so faces()
    // has to hold its images in that order.
    for (int f = 0; f < 6; ++f)
      glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA8, cube.size(), cube.size(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, cube.faces()[f].data());
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    h->SetBytes(6L * cube.size() * cube.size() * 4 * 4 / 3);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    slot.uploadedVersion = cube.version();
  }
  return h->texture;
}

// The target is as large as the greater of screen and drawn size on each axis. Drawing 1280x720
// for a 1920x1080 screen fills just a corner of a 1920x1080 target, so the drawn size can vary up
// to the screen's without reallocating. It is recorded before the early return for that reason.
void GlBackend::EnsureSceneTarget(int screenWidth, int screenHeight, int drawWidth, int drawHeight,
                                  int samples) {
  sceneDrawWidth_ = drawWidth;
  sceneDrawHeight_ = drawHeight;
  const int width = std::max(screenWidth, drawWidth), height = std::max(screenHeight, drawHeight);
  if (sceneFbo_ && sceneWidth_ == width && sceneHeight_ == height && sceneSamples_ == samples) return;
  ++sceneTargetsMade_;
  if (!sceneFbo_) {
    glGenFramebuffers(1, &sceneFbo_);
    glGenTextures(1, &sceneColor_);
    glGenRenderbuffers(1, &sceneColorMs_);
    glGenRenderbuffers(1, &sceneDepth_);
  }
  sceneWidth_ = width;
  sceneHeight_ = height;
  sceneSamples_ = samples;
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  // Colour and depth must have the same sample count or the framebuffer is incomplete, so both
  // branches size them together.
  if (samples > 0) {
    // Anti-aliased: multisampled buffers, resolved onto the screen by the blit at the end.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColorMs_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColorMs_);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  }
  // The single-sampled colour texture: the scene itself when it is not multisampled; under ES also the
  // resolve's target, since ES resolves only into a buffer of the very same format, which the
  // screen's need not be.
  if (samples == 0 || gles_) {
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  if (samples == 0) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
  } else if (gles_) {
    if (!resolveFbo_) glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
    // The depth attachment and the completeness check below act on whichever framebuffer is bound,
    // so the scene's has to be bound again after the resolve target is set up.
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log::Error("the scene target of " + std::to_string(width) + "x" + std::to_string(height) + " with " +
               std::to_string(samples) + " samples is incomplete");
  // Unlike EnsureTarget, this leaves the default framebuffer bound rather than the previous one,
  // so the caller has to bind its target afterwards. An early return leaves the binding untouched.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace velorand::render::gl
