/*
 * Lays out, hit-tests and draws the interface. PaintOverlay drives a frame: it trims the text
 * cache, lays out the root canvases, paints their trees in sorting order and then runs the OnGUI
 * handlers on top. Layout stores screen rects in the RectTransforms, and painting and Raycast read
 * them from there, so a raycast sees the most recent layout. Fills, shapes and text share one
 * atlas texture, where cached text is placed on demand. A generation number tells a cached text
 * that the atlas was cleared and its place there is gone.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace velorand::ui {

namespace {

// Points at a local of PaintOverlay while the OnGUI handlers run and is null at other times, so
// nobody may keep it.
UiPainter* gGuiPainter = nullptr;

// Texts not drawn for this many frames leave the cache (and their atlas space at the next clear).
constexpr long kTextKeepFrames = 240;
constexpr int kCircleSize = 128;

template <class T>
T* Enabled(GameObject& o) {
  T* c = o.GetComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

}  // namespace

// ----------------------------------------------------------------------------------------- atlas

UiAtlas::UiAtlas(int size) : size_(size) {
  texture_ = std::make_shared<render::Texture>(size, size, render::TextureFormat::kAlpha8);
  texture_->filter = render::FilterMode::kBilinear;
  texture_->wrap = render::WrapMode::kClamp;
  texture_->name = "UI atlas";
  std::fill(texture_->pixels().begin(), texture_->pixels().end(), 0);
  Reserve();
  texture_->Apply();
}

void UiAtlas::Reserve() {
  AtlasRegion white;
  Allocate(4, 4, white);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      texture_->pixels()[static_cast<size_t>(white.y + y) * size_ + white.x + x] = 255;
  // The centre of the 4 by 4 patch, where bilinear sampling blends only white pixels. Fills give
  // this one point to all their corners.
  white_ = {(white.x + 2.0f) / size_, (white.y + 2.0f) / size_};
  AtlasRegion circle;
  Allocate(kCircleSize, kCircleSize, circle);
  const float r = kCircleSize * 0.5f;
  for (int y = 0; y < kCircleSize; ++y)
    for (int x = 0; x < kCircleSize; ++x) {
      float dx = x + 0.5f - r, dy = y + 0.5f - r;
      // The rim fades over one pixel: half a pixel inside gives full coverage, on the rim 0.5
      // (stored as 128), half a pixel outside 0. Without the fade, round shapes would have jagged
      // edges.
      float edge = r - std::sqrt(dx * dx + dy * dy);  // pixels inside the rim
      float a = std::clamp(edge + 0.5f, 0.0f, 1.0f);
      texture_->pixels()[static_cast<size_t>(circle.y + y) * size_ + circle.x + x] =
          static_cast<uint8_t>(std::lround(a * 255));
    }
  circle_ = Uv(circle);
}

bool UiAtlas::Allocate(int width, int height, AtlasRegion& out) {
  const int pad = 1;  // keeps bilinear sampling from bleeding between neighbours
  int w = width + pad, h = height + pad;
  if (w > size_ || h > size_) {
    overflowed_ = true;
    return false;
  }
  // Regions are packed left to right on shelves. A new shelf starts above the tallest region of
  // the last one, and the space left at the old shelf's end is not used again.
  if (shelfX_ + w > size_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  // The atlas is only flagged as full here, because regions already drawn this frame still need
  // their pixels. PaintOverlay clears it at the start of the next frame.
  if (shelfY_ + h > size_) {
    overflowed_ = true;
    return false;
  }
  out = {shelfX_, shelfY_, width, height, generation_};
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

void UiAtlas::Write(const AtlasRegion& r, const uint8_t* coverage) {
  auto& px = texture_->pixels();
  // Coverage comes top row first; texture rows run upwards.
  for (int row = 0; row < r.height; ++row) {
    // For a region at y 10 with height 20, coverage row 0 goes to texture row 29 and row 19 to row
    // 10.
    uint8_t* dst = &px[static_cast<size_t>(r.y + r.height - 1 - row) * size_ + r.x];
    std::copy(coverage + static_cast<size_t>(row) * r.width,
              coverage + static_cast<size_t>(row + 1) * r.width, dst);
  }
  texture_->ApplyRows(r.y, r.y + r.height);
}

Rect UiAtlas::Uv(const AtlasRegion& r) const {
  return Uv(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
            static_cast<float>(r.height));
}

Rect UiAtlas::Uv(float x, float y, float w, float h) const {
  float s = static_cast<float>(size_);
  return {x / s, y / s, w / s, h / s};
}

// The new generation makes every region handed out before stale. Cached texts keep their coverage
// images, so UiSystem::Text can place them again without rasterising. Call it only before a
// frame's painting starts.
void UiAtlas::Clear() {
  ++generation_;
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  overflowed_ = false;
  std::fill(texture_->pixels().begin(), texture_->pixels().end(), 0);
  Reserve();
  texture_->Apply();
}

// ---------------------------------------------------------------------------------------- painter

UiPainter::UiPainter(render::Canvas2D& canvas, UiSystem& system)
    : canvas_(canvas), system_(system), atlas_(system.atlas().texture()) {}

void UiPainter::Fill(const Rect& r, Color c) {
  Vector2 w = system_.atlas().whiteUv();
  canvas_.Quad(r, {w.x, w.y, 0, 0}, c, atlas_);
}

void UiPainter::Fill(const Rect& r, const Color corners[4]) {
  Vector2 w = system_.atlas().whiteUv();
  canvas_.Quad(r, {w.x, w.y, 0, 0}, corners, atlas_);
}

void UiPainter::Rounded(const Rect& r, float radius, Color c) {
  // Limiting the radius to half the shorter side keeps opposite corners from crossing: a 40 by 10
  // rect asked for 9 gets 5 and becomes a pill.
  radius = std::min({radius, r.width * 0.5f, r.height * 0.5f});
  if (radius < 0.75f) {
    Fill(r, c);
    return;
  }
  // Nine patches over the round mask: its quarters make the corners, its middle the edges and centre.
  Rect m = system_.atlas().circleUv();
  const float xs[4] = {r.xMin(), r.xMin() + radius, r.xMax() - radius, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + radius, r.yMax() - radius, r.yMax()};
  // The two inner values are equal, so the middle patches stretch a single line of the mask and
  // only the corners show its curve. A rect 100 wide with radius 10 is cut at 0, 10, 90 and 100.
  const float us[4] = {m.xMin(), m.xMin() + m.width * 0.5f, m.xMin() + m.width * 0.5f, m.xMax()};
  const float vs[4] = {m.yMin(), m.yMin() + m.height * 0.5f, m.yMin() + m.height * 0.5f, m.yMax()};
  Vector2 p[16], uv[16];
  Color col[16];
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      p[j * 4 + i] = {xs[i], ys[j]};
      uv[j * 4 + i] = {us[i], vs[j]};
      col[j * 4 + i] = c;
    }
  uint32_t idx[54];
  int n = 0;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // The nine patches share 16 points. The first one has corners 0, 1, 4 and 5 and gives
      // triangles 0, 1, 5 and 0, 5, 4.
      uint32_t a = j * 4 + i, b = a + 1, d = a + 4, e = a + 5;
      const uint32_t quad[6] = {a, b, e, a, e, d};
      for (uint32_t q : quad)
        idx[n++] = q;
    }
  canvas_.Triangles(p, uv, col, 16, idx, n, atlas_);
}

void UiPainter::Ellipse(const Rect& r, Color c) {
  canvas_.Quad(r, system_.atlas().circleUv(), c, atlas_);
}

void UiPainter::Picture(const Rect& r, const Rect& uv, Color c, const render::TexturePtr& texture) {
  if (!texture) {
    Fill(r, c);
    return;
  }
  canvas_.Quad(r, uv, c, texture);
}

void UiPainter::Text(const TextEntry& text, const Rect& r, Color c) {
  canvas_.Quad(r, system_.atlas().Uv(text.region), c, atlas_);
}

void UiPainter::Triangles(const Vector2* points, const Vector2* uvs, const Color* colors, int count,
                          const uint32_t* indices, int indexCount) {
  // Declared outside the branch because uvs may point into it until the draw call returns.
  std::vector<Vector2> white;
  if (!uvs) {
    white.assign(count, system_.atlas().whiteUv());
    uvs = white.data();
  }
  canvas_.Triangles(points, uvs, colors, count, indices, indexCount, atlas_);
}

// ---------------------------------------------------------------------------------------- system

UiSystem::UiSystem(World& world) : world_(world) {
  world.System<render::Graphics>().AddOverlay(this);
  overlayAdded_ = true;
  overlayOrder = 100;
}

UiSystem::~UiSystem() = default;

void UiSystem::Shutdown(World& world) {
  // FindSystem copes with graphics that are already gone, and the flag makes a second Shutdown do
  // nothing.
  if (overlayAdded_)
    if (auto* g = world.FindSystem<render::Graphics>()) g->RemoveOverlay(this);
  overlayAdded_ = false;
}

UiPainter* UiSystem::guiPainter() {
  return gGuiPainter;
}

Vector2 UiSystem::screenSize() const {
  auto* g = world_.FindSystem<render::Graphics>();
  if (!g) return {1280, 720};
  return {static_cast<float>(g->screenWidth()), static_cast<float>(g->screenHeight())};
}

void UiSystem::Register(Canvas& c) {
  // The slot is used as a flag, not an index: 0 means registered, -1 not. The check keeps a canvas
  // from being listed, and so drawn, twice.
  if (c.slot_ >= 0) return;
  c.slot_ = 0;
  canvases_.push_back(&c);
}

void UiSystem::Unregister(Canvas& c) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &c), canvases_.end());
  c.slot_ = -1;
}

void UiSystem::Register(GuiBehaviour& g) {
  if (g.slot_ >= 0) return;
  g.slot_ = 0;
  guis_.push_back(&g);
}

void UiSystem::Unregister(GuiBehaviour& g) {
  guis_.erase(std::remove(guis_.begin(), guis_.end(), &g), guis_.end());
  g.slot_ = -1;
}

std::vector<Canvas*> UiSystem::SortedRoots() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_) {
    // A canvas inside another is laid out and drawn as part of it.
    bool nested = false;
    for (Transform* t = c->transform().parent(); t && !nested; t = t->parent())
      nested = t->gameObject().GetComponent<Canvas>() != nullptr;
    if (!nested) roots.push_back(c);
  }
  // Stable, so canvases with equal sortingOrder stay in the order they were registered, the later
  // one on top.
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

// ---------------------------------------------------------------------------------------- layout

void UiSystem::LayoutAll() {
  for (Canvas* c : SortedRoots())
    LayoutCanvas(*c);
}

void UiSystem::LayoutCanvas(Canvas& canvas) {
  Vector2 screen = screenSize();
  Vector2 ref = canvas.referenceResolution;
  // Width and height ratios are mixed as logarithms, so doubling and halving weigh the same. With
  // a 1920x1080 reference, a 3840x1080 screen gives 1 and 0; a match of 0.5 makes the scale 2^0.5,
  // about 1.41. The lower bound of 1 keeps zero sizes out of the logarithm.
  float lw = std::log2(std::max(screen.x, 1.0f) / std::max(ref.x, 1.0f));
  float lh = std::log2(std::max(screen.y, 1.0f) / std::max(ref.y, 1.0f));
  float s = std::exp2(lw + (lh - lw) * std::clamp(canvas.matchWidthOrHeight, 0.0f, 1.0f));
  canvas.scaleFactor_ = s;
  // Dividing the screen by the scale gives the canvas its size in its own units, so the mapping
  // below covers the screen exactly.
  Rect full{0, 0, screen.x / s, screen.y / s};
  UiMapping map{{0, 0}, {s, s}};
  GameObject& o = canvas.gameObject();
  if (auto* rt = o.GetComponent<RectTransform>()) {
    rt->parentRect_ = full;
    rt->parentMapping_ = map;
    rt->canvasRect_ = full;
    rt->screenRect_ = map.Apply(full);
    rt->mapping_ = map;
    rt->laidOut_ = true;
  }
  for (Transform* child : o.transform().children())
    LayoutNode(child->gameObject(), full, map);
}

void UiSystem::LayoutSubtree(RectTransform& rt) {
  // The shortcut relies on the parent rect and mapping stored by the last layout, which a
  // transform not yet laid out lacks.
  if (!rt.laidOut_) {
    LayoutAll();
    return;
  }
  LayoutNode(rt.gameObject(), rt.parentRect_, rt.parentMapping_);
}

void UiSystem::LayoutNode(GameObject& o, const Rect& parentRect, const UiMapping& parentMap) {
  if (!o.activeSelf()) return;
  Rect rect = parentRect;
  UiMapping map = parentMap;
  if (auto* rt = o.GetComponent<RectTransform>()) {
    rt->parentRect_ = parentRect;
    rt->parentMapping_ = parentMap;
    rect = rt->ComputeRect(parentRect);
    LayoutGroup* group = Enabled<LayoutGroup>(o);
    // The size is corrected by the difference: a group 300 high that needs 500 adds 200 to
    // sizeDelta.y, and the next layout adds 0. The rect is then computed again, since its position
    // can move with its size.
    if (group && (group->fitHeight || group->fitWidth)) {
      Vector2 need = group->RequiredSize(rect);
      if (group->fitHeight) rt->sizeDelta.y += need.y - rect.height;
      if (group->fitWidth) rt->sizeDelta.x += need.x - rect.width;
      rect = rt->ComputeRect(parentRect);
    }
    Vector3 ls = o.transform().localScale();
    if (ls.x != 1 || ls.y != 1) {
      // Scaling must leave the pivot where the parent puts it. With a plain parent mapping, a
      // pivot at 100 and scale 2, the offset is 100 - 200 = -100, and 100 * 2 - 100 is 100 again.
      Vector2 pivot{rect.x + rect.width * rt->pivot.x, rect.y + rect.height * rt->pivot.y};
      Vector2 at = parentMap.Apply(pivot);
      map.scale = {parentMap.scale.x * ls.x, parentMap.scale.y * ls.y};
      map.offset = {at.x - map.scale.x * pivot.x, at.y - map.scale.y * pivot.y};
    }
    rt->canvasRect_ = rect;
    rt->screenRect_ = map.Apply(rect);
    rt->mapping_ = map;
    rt->laidOut_ = true;
    // Runs before the children are visited, so what it changes on them counts in this same pass.
    if (group) group->Arrange(rect);
  }
  for (Transform* child : o.transform().children())
    LayoutNode(child->gameObject(), rect, map);
}

// --------------------------------------------------------------------------------------- raycast

RaycastHit UiSystem::Raycast(Vector2 screen) {
  // The walk follows the drawing order and each hit replaces the one before, so the graphic drawn
  // last wins. With no hit the result stays as constructed.
  RaycastHit best;
  for (Canvas* c : SortedRoots()) {
    if (!c->isActiveAndEnabled()) continue;
    RaycastNode(c->gameObject(), screen, true, best);
  }
  return best;
}

void UiSystem::RaycastNode(GameObject& o, Vector2 screen, bool blocks, RaycastHit& best) {
  if (!o.activeInHierarchy()) return;
  // Once a group stops blocking, a group further down can't turn it back on.
  if (auto* group = Enabled<CanvasGroup>(o)) blocks = blocks && group->blocksRaycasts;
  auto* rt = o.GetComponent<RectTransform>();
  if (rt && Enabled<RectMask>(o) && !rt->screenRect().Contains(screen)) return;  // clipped away
  if (blocks) {
    Rect r = rt ? rt->screenRect() : Rect{0, 0, screenSize().x, screenSize().y};
    for (Graphic* g : o.GetComponents<Graphic>())
      if (g->enabled() && g->raycastTarget && g->HitTest(screen, r)) best = {g, &o};
  }
  for (Transform* child : o.transform().children())
    RaycastNode(child->gameObject(), screen, blocks, best);
}

// --------------------------------------------------------------------------------------- drawing

const TextEntry* UiSystem::Text(std::string_view text, const TextStyle& style, int maxWidth) {
  if (text.empty() || style.pixelSize < 1) return nullptr;
  // Size is rounded to quarter pixels and line spacing to hundredths, so 32 and 32.1 both give 128
  // and share one image. This limits how many images a slowly changing size makes. Widths of zero
  // and below both mean no wrapping and share a key.
  TextKey key{std::string(text),
              static_cast<int>(std::lround(style.pixelSize * 4)),
              static_cast<int>(style.direction),
              static_cast<int>(style.align),
              style.bold,
              static_cast<int>(std::lround(style.lineSpacing * 100)),
              std::max(0, maxWidth)};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TextEntry entry;
    entry.image = TextRenderer::Instance().RenderText(text, style, maxWidth);
    it = texts_.emplace(std::move(key), std::move(entry)).first;
  }
  TextEntry& e = it->second;
  e.lastFrame = frame_;
  // An empty result stays in the cache too, so such a text is not rasterised again on every frame.
  if (e.image.width <= 0 || e.image.height <= 0) return nullptr;
  // A new text, or one placed before the last clear, needs a place. If none is left the text is
  // skipped this frame, but its image is kept for the next try.
  if (e.region.generation != atlas_.generation() || e.region.width == 0) {
    if (!atlas_.Allocate(e.image.width, e.image.height, e.region)) return nullptr;
    atlas_.Write(e.region, e.image.coverage.data());
  }
  return &e;
}

void UiSystem::PaintNode(GameObject& o, UiPainter& p, float alpha) {
  if (!o.activeSelf()) return;
  if (auto* group = Enabled<CanvasGroup>(o)) alpha *= group->alpha;
  if (auto* s = o.GetComponent<Selectable>(); s && !s->IsInteractable()) alpha *= s->colors.disabled.a;
  if (alpha <= 0.001f) return;
  auto* rt = o.GetComponent<RectTransform>();
  Rect r = rt ? rt->screenRect() : Rect{0, 0, screenSize().x, screenSize().y};
  for (Graphic* g : o.GetComponents<Graphic>())
    if (g->enabled()) world_.SafeCall(*g, "Paint", [&] { g->Paint(p, r, alpha); });
  // The clip is pushed after the object's own graphics, so it cuts only the children.
  bool clip = rt && Enabled<RectMask>(o);
  if (clip) p.canvas().PushClip(r);
  for (Transform* child : o.transform().children())
    PaintNode(child->gameObject(), p, alpha);
  if (clip) p.canvas().PopClip();
}

void UiSystem::PaintOverlay(render::Canvas2D& canvas) {
  ++frame_;
  // Done before anything is painted, so no region goes stale halfway through a frame. Only texts
  // used in the last two frames are kept to be placed again.
  if (atlas_.overflowed()) {
    atlas_.Clear();
    for (auto it = texts_.begin(); it != texts_.end();)
      it = frame_ - it->second.lastFrame > 2 ? texts_.erase(it) : std::next(it);
  }
  // Checking once in 60 frames means an unused text leaves between 241 and 300 frames after its
  // last use.
  if (frame_ % 60 == 0)
    for (auto it = texts_.begin(); it != texts_.end();)
      it = frame_ - it->second.lastFrame > kTextKeepFrames ? texts_.erase(it) : std::next(it);

  LayoutAll();
  UiPainter painter(canvas, *this);
  for (Canvas* c : SortedRoots()) {
    if (!c->isActiveAndEnabled()) continue;
    for (Transform* child : c->transform().children())
      PaintNode(child->gameObject(), painter, 1.0f);
  }
  if (!guis_.empty()) {
    // Handlers run from a copy, so one that registers or unregisters a behaviour doesn't disturb
    // the loop. A higher guiDepth runs first and so ends up underneath.
    std::vector<GuiBehaviour*> order = guis_;
    std::stable_sort(order.begin(), order.end(),
                     [](GuiBehaviour* a, GuiBehaviour* b) { return a->guiDepth > b->guiDepth; });
    gGuiPainter = &painter;
    for (GuiBehaviour* g : order)
      world_.SafeCall(*g, "OnGUI", [&] { g->OnGUI(); });
    gGuiPainter = nullptr;
  }
}

}  // namespace velorand::ui
