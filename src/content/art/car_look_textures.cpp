/*
 * Draws the pictures for a car's look in code: plate glyphs and grounds, decals, stickers, emoji,
 * a carbon weave, a glow and two surroundings for reflections. Apart from the reflections, which
 * are functions of a direction, each picture starts as a Painter, gets its shapes laid on in
 * order, later ones over earlier ones, and is copied into a texture by Finish. Build collects the
 * results in lists whose order is the number a design is known by. LookTextures runs Build on its
 * first call and hands out the same set from then on.
 */
#include "content/art/car_look_textures.h"

#include <cmath>
#include <functional>
#include <string>

#include "platform/ui/text/text_renderer.h"

namespace velorand::content {

namespace {

using render::TexturePtr;

// A picture being drawn: colours with y from the top, blended over as shapes are added. Shapes are
// given in 0..1 of the picture's size.
class Painter {
 public:
  // With the default background, pixels no shape touches stay fully transparent.
  Painter(int w, int h, Color background = Color::Clear()) : w_(w), h_(h), px_(w * h, background) {}

  // Lays c over what is there, with colours kept unmultiplied by their alpha. The division by `a`
  // keeps them so: half-transparent white over a clear pixel gives (1 * 0.5 + 0) / 0.5 = 1, still
  // white and not grey, with alpha 0.5. Pixels outside the picture are dropped, so callers may
  // draw past its edges.
  void Blend(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || c.a <= 0) return;
    Color& d = px_[y * w_ + x];
    const float a = c.a + d.a * (1 - c.a);
    if (a <= 0) return;
    d = {(c.r * c.a + d.r * d.a * (1 - c.a)) / a, (c.g * c.a + d.g * d.a * (1 - c.a)) / a,
         (c.b * c.a + d.b * d.a * (1 - c.a)) / a, a};
  }
  // Every pixel for which `inside(u, v)` holds (u right, v down, 0..1) takes the colour.
  void Shape(Color c, const std::function<bool(float, float)>& inside) {
    // The test is made at pixel centres and is all or nothing, so shapes have hard edges; only
    // Text brings soft ones. `inside` runs once per pixel of the whole picture, however small the
    // shape.
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if (inside((x + 0.5f) / w_, (y + 0.5f) / h_)) Blend(x, y, c);
  }
  // The far edges are excluded, so rectangles sharing an edge meet without blending a row twice.
  // u0 < u1 and v0 < v1 must hold, or nothing is drawn.
  void Rect(float u0, float v0, float u1, float v1, Color c) {
    Shape(c, [=](float u, float v) { return u >= u0 && u < u1 && v >= v0 && v < v1; });
  }
  // A round spot; `aspect` is the picture's width over height so discs stay round.
  void Disc(float cu, float cv, float r, Color c) {
    // Scaling u by the aspect measures both directions in picture heights, so `r` is a share of
    // the height.
    const float aspect = static_cast<float>(w_) / h_;
    Shape(c, [=](float u, float v) { return std::hypot((u - cu) * aspect, v - cv) < r; });
  }
  void Ring(float cu, float cv, float r, float thickness, Color c) {
    const float aspect = static_cast<float>(w_) / h_;
    Shape(c, [=](float u, float v) {
      float d = std::hypot((u - cu) * aspect, v - cv);
      return d < r && d > r - thickness;
    });
  }
  // Text centred on (cu, cv), `height` of the picture tall.
  void Text(std::string_view text, float cu, float cv, float height, Color c, bool shaped = true) {
    ui::TextStyle style;
    style.pixelSize = height * h_;
    // Latin text passes shaped = false to keep its stored order; the Persian words use the
    // right-to-left default.
    style.direction = shaped ? ui::TextDirection::kRightToLeft : ui::TextDirection::kAsStored;
    style.align = ui::TextAlign::kCenter;
    style.bold = true;
    ui::TextImage t = ui::TextRenderer::Instance().RenderText(text, style);
    // Centring uses the size of the rendered image, known only after RenderText. Text larger than
    // the picture gives a negative corner here, and Blend cuts off what hangs over.
    const int ox = static_cast<int>(cu * w_ - t.width / 2.0f),
              oy = static_cast<int>(cv * h_ - t.height / 2.0f);
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) {
        Color k = c;
        // Coverage runs 0 to 255 and scales the ink's own alpha, so glyph edges blend softly and a
        // translucent ink stays translucent.
        k.a *= t.coverage[y * t.width + x] / 255.0f;
        Blend(ox + x, oy + y, k);
      }
  }

  TexturePtr Finish(std::string name, bool clamp = true) const {
    auto t = std::make_shared<render::Texture>(w_, h_);
    t->name = std::move(name);
    t->wrap = clamp ? render::WrapMode::kClamp : render::WrapMode::kRepeat;
    // Turns the picture over: in a 96-pixel-high glyph, the painter's top row 0 lands in texture
    // row 95.
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        t->SetPixel(x, h_ - 1 - y, px_[y * w_ + x]);  // texture rows run from the bottom
    t->Apply();
    return t;
  }

 private:
  int w_, h_;
  std::vector<Color> px_;
};

// ------------------------------------------------------------------------------------------ plates

const char* const kDigits[10] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
// A letter's position here is its index in plateLetters and the number in its texture's name, so
// reordering changes which letter an index gives.
const char* const kLetters[15] = {"ب", "ج", "د", "س", "ص", "ط",   "ق", "ل",
                                  "م", "ن", "و", "ه", "ی", "الف", "ژ"};

TexturePtr Glyph(std::string_view text, const std::string& name) {
  Painter p(64, 96);
  // size() counts bytes, not letters: a single Persian letter is two in UTF-8 and is drawn at 0.8,
  // while the three-letter "الف" is six and drops to 0.5 to suit the narrow picture.
  p.Text(text, 0.5f, 0.5f, text.size() > 2 ? 0.5f : 0.8f, Color::White());
  return p.Finish(name);
}

// `design` indexes the grounds unchecked and must be 0 to 3.
TexturePtr PlateDesign(int design) {
  // Civil white, public-service yellow, government red, military green; the last two take white glyphs.
  const Color grounds[4] = {
      {0.96f, 0.96f, 0.95f, 1}, {0.98f, 0.8f, 0.1f, 1}, {0.75f, 0.1f, 0.1f, 1}, {0.15f, 0.3f, 0.18f, 1}};
  Painter p(512, 120, grounds[design]);
  const Color edge = design < 2 ? Color{0.1f, 0.1f, 0.1f, 1} : Color{0.95f, 0.95f, 0.95f, 1};
  // The frame's shares differ because the picture is wide: 0.05 of 120 is 6 rows and 0.01 of 512
  // about 5 columns, so the border looks even.
  p.Rect(0, 0, 1, 0.05f, edge);
  p.Rect(0, 0.95f, 1, 1, edge);
  p.Rect(0, 0, 0.01f, 1, edge);
  p.Rect(0.99f, 0, 1, 1, edge);
  // The blue strip with the flag's colours, and the box of the region code on the right.
  p.Rect(0.01f, 0.05f, 0.1f, 0.95f, {0.05f, 0.2f, 0.6f, 1});
  p.Rect(0.03f, 0.15f, 0.08f, 0.28f, {0.1f, 0.6f, 0.2f, 1});
  p.Rect(0.03f, 0.28f, 0.08f, 0.41f, Color::White());
  p.Rect(0.03f, 0.41f, 0.08f, 0.54f, {0.85f, 0.1f, 0.1f, 1});
  p.Text("I.R. IRAN", 0.055f, 0.78f, 0.11f, Color::White(), false);
  // The divider ends at 0.78 and the frame begins at 0.99, which puts the middle of the box, and
  // the word in it, at 0.885.
  p.Rect(0.77f, 0.05f, 0.78f, 0.95f, edge);
  p.Text("ایران", 0.885f, 0.22f, 0.22f, edge);
  return p.Finish("Plate" + std::to_string(design));
}

// ------------------------------------------------------------------------------------------ decals

// The two halves of a decal: sides below, top above (u along the car from the rear, v0..v1 the half).
using DecalFn = std::function<void(Painter&)>;

Color Ink(float r, float g, float b, float a = 1) {
  return {r, g, b, a};
}

// Returns the drawing steps, not pictures; Build runs each on a fresh Painter and numbers them in
// list order, so inserting one in the middle renumbers those after it. The functions run after
// this one has returned, so they must capture `white`, `black` and `side` by value.
std::vector<DecalFn> DecalDesigns() {
  const Color white = Ink(1, 1, 1), black = Ink(0.05f, 0.05f, 0.05f);
  // Painter v 0..0.5 is the top of the body (across the car, 0.25 its middle), 0.5..1 the sides;
  // u runs from the tail (0) to the nose (1).
  auto side = [](float h) { return 1 - h * 0.5f; };  // h: share of the height, 0 at the ground
  std::vector<DecalFn> d;
  d.push_back([](Painter&) {});  // none
  // Twin racing stripes over the top and along the sills.
  d.push_back([=](Painter& p) {
    p.Rect(0, 0.19f, 1, 0.23f, white);
    p.Rect(0, 0.27f, 1, 0.31f, white);
    // v grows downwards, so the larger share of the height comes first: side(0.35) = 0.825 is the
    // upper edge and side(0.25) = 0.875 the lower. Swapped, Rect would draw nothing.
    p.Rect(0, side(0.35f), 1, side(0.25f), white);
  });
  // A single wide centre stripe.
  d.push_back([=](Painter& p) { p.Rect(0, 0.18f, 1, 0.32f, black); });
  // A side stripe at the waist.
  d.push_back([=](Painter& p) { p.Rect(0.05f, side(0.72f), 0.95f, side(0.62f), black); });
  // Flames licking back from the front wheel.
  d.push_back([=](Painter& p) {
    for (int i = 0; i < 6; ++i) {
      float v = side(0.2f + i * 0.1f);
      // The sine gives the tongues uneven lengths, between 0.25 and 0.45 of the car, that are the
      // same on every run.
      float len = 0.35f + 0.1f * std::sin(i * 1.7f);
      p.Shape(i % 2 ? Ink(1, 0.5f, 0) : Ink(1, 0.85f, 0.1f), [=](float u, float vv) {
        // t is 0 at a tongue's tip and 1 at the nose; the first, 0.35 long, has its tip at u =
        // 0.65. The half width grows with t to 0.05, as much as the tongues' spacing, so they
        // merge towards the nose.
        float t = (u - (1 - len)) / len;
        return t > 0 && t < 1 && std::fabs(vv - v - 0.03f * std::sin(t * 9)) < 0.05f * t;
      });
    }
  });
  // A chequered band along the sides.
  d.push_back([=](Painter& p) {
    p.Shape(black, [=](float u, float v) {
      // The band spans v 0.725 to 0.825, which at 40 cells to the picture makes four rows of
      // squares.
      if (v < side(0.55f) || v > side(0.35f)) return false;
      return (static_cast<int>(u * 40) + static_cast<int>(v * 40)) % 2 == 0;
    });
  });
  // A zigzag along the sides.
  d.push_back([=](Painter& p) {
    p.Shape(Ink(0.1f, 0.8f, 0.9f), [=](float u, float v) {
      // A triangle wave: fmod minus 1 runs from -1 to 1 and its absolute value folds that into 1,
      // 0, 1. The line swings between v 0.75 and 0.8, ten times along the car.
      float centre = side(0.5f) + 0.05f * std::fabs(std::fmod(u * 20, 2.0f) - 1);
      return std::fabs(v - centre) < 0.025f;
    });
  });
  // A race number in a roundel on the doors.
  d.push_back([=](Painter& p) {
    // The roundel must come before the number, which it would otherwise cover.
    p.Disc(0.5f, side(0.55f), 0.13f, white);
    p.Text("۷", 0.5f, side(0.55f), 0.2f, black);
  });
  // Polka dots.
  d.push_back([=](Painter& p) {
    // Six rows put three on the top half and three on the sides; the nearest centres to the split
    // are 0.417 and 0.583, so with radius 0.03 no dot crosses it.
    for (int i = 0; i < 14; ++i)
      for (int j = 0; j < 6; ++j)
        p.Disc((i + 0.5f) / 14, (j + 0.5f) / 6, 0.03f, Ink(1, 0.3f, 0.6f));
  });
  // Lightning bolts on the sides.
  d.push_back([=](Painter& p) {
    p.Shape(Ink(1, 0.9f, 0), [=](float u, float v) {
      // x restarts three times along the car, making three bolts. Each climbs from v 0.85 towards
      // the nose, and the last test cuts it into four dashes.
      float x = std::fmod(u * 3, 1.0f);
      float base = side(0.3f) - x * 0.3f;
      return v > base - 0.06f && v < base && std::fmod(x * 4, 1.0f) < 0.7f;
    });
  });
  // A fade from dark at the sills.
  d.push_back([=](Painter& p) {
    // The two layers overlap below side(0.3): 0.6 and then 0.4 over it give 0.4 + 0.6 * 0.6 = 0.76
    // there, against 0.4 in the band above.
    p.Shape(Ink(0, 0, 0, 0.6f), [=](float u, float v) { return v > side(0.3f); });
    p.Shape(Ink(0, 0, 0, 0.4f), [=](float u, float v) { return v > side(0.5f); });
  });
  // Camouflage blots everywhere.
  d.push_back([=](Painter& p) {
    for (int i = 0; i < 40; ++i) {
      // Multiples of these fractions, wrapped to 0..1, scatter the blots without a random
      // generator, so the pattern is the same on every run. Blots at the picture's edges are cut
      // off, not carried round.
      float u = std::fmod(i * 0.6180339f, 1.0f), v = std::fmod(i * 0.4142135f, 1.0f);
      p.Disc(u, v, 0.05f + 0.03f * (i % 3), i % 2 ? Ink(0.25f, 0.35f, 0.15f) : Ink(0.45f, 0.4f, 0.25f));
    }
  });
  // Hearts.
  d.push_back([=](Painter& p) {
    for (int i = 0; i < 5; ++i) {
      float cu = 0.1f + i * 0.2f, cv = side(0.55f);
      p.Disc(cu - 0.018f, cv - 0.02f, 0.04f, Ink(0.9f, 0.1f, 0.2f));
      p.Disc(cu + 0.018f, cv - 0.02f, 0.04f, Ink(0.9f, 0.1f, 0.2f));
      p.Shape(Ink(0.9f, 0.1f, 0.2f), [=](float u, float v) {
        // The heart's lower point: a triangle 0.0375 to each side at its top, where the two discs
        // form the lobes, closing to nothing at cv + 0.07.
        return v > cv - 0.02f && v < cv + 0.07f && std::fabs(u - cu) * 2.4f < (cv + 0.07f - v);
      });
    }
  });
  // Stars.
  d.push_back([=](Painter& p) {
    for (int i = 0; i < 8; ++i) {
      float cu = 0.06f + i * 0.125f, cv = side(0.45f + 0.1f * (i % 2));
      p.Shape(white, [=](float u, float v) {
        // Doubling du makes the star half as wide in u as it is tall in v. The radius then swings
        // with cos(5a) from 0.05 at five points to 0.005 between them.
        float du = (u - cu) * 2, dv = v - cv;
        float a = std::atan2(dv, du), r = std::hypot(du, dv);
        return r < 0.05f * (0.55f + 0.45f * std::cos(5 * a));
      });
    }
  });
  // Paint splashes.
  d.push_back([=](Painter& p) {
    for (int i = 0; i < 25; ++i) {
      float u = std::fmod(i * 0.37f, 1.0f), v = 0.55f + std::fmod(i * 0.23f, 0.45f);
      p.Disc(u, v, 0.01f + 0.02f * (i % 4),
             i % 3 == 0   ? Ink(0.1f, 0.6f, 1)
             : i % 3 == 1 ? Ink(1, 0.3f, 0.1f)
                          : Ink(0.2f, 0.9f, 0.2f));
    }
  });
  // Tribal waves.
  d.push_back([=](Painter& p) {
    p.Shape(black, [=](float u, float v) {
      // Both the swing and the thickness grow with u, so the wave starts thin at 0.3 and is widest
      // at the nose.
      float w = side(0.45f) + 0.08f * std::sin(u * 18) * u;
      return std::fabs(v - w) < 0.02f + 0.03f * u && u > 0.3f;
    });
  });
  // Diagonal speed lines.
  d.push_back([=](Painter& p) {
    p.Shape(Ink(0.9f, 0.2f, 0.1f), [=](float u, float v) {
      // Adding v to the phase slants the lines: from v 0.5 to 1 it grows by 2, which shifts a line
      // by two pitches of 1/12 in u.
      return v > 0.5f && std::fmod(u * 12 + v * 4, 1.0f) < 0.18f && u < 0.5f;
    });
  });
  // A hood-to-boot arrow.
  d.push_back([=](Painter& p) {
    p.Shape(Ink(1, 0.55f, 0),
            [=](float u, float v) { return v < 0.5f && std::fabs(v - 0.25f) < 0.12f * (1 - u) && u > 0.2f; });
  });
  // Rally side script.
  d.push_back([=](Painter& p) { p.Text("ولورند", 0.45f, side(0.5f), 0.14f, Ink(0.1f, 0.1f, 0.7f)); });
  // Barcode stripes on the rear quarter.
  d.push_back([=](Painter& p) {
    p.Shape(black, [=](float u, float v) {
      // The pitch is 256 / 97, about 2.6 pixels, so bars come out one or two pixels wide, with the
      // uneven rhythm of a barcode.
      return v > side(0.75f) && v < side(0.35f) && u < 0.3f && std::fmod(u * 97, 1.0f) < 0.45f;
    });
  });
  // Stripes across the car (a hoop).
  d.push_back([=](Painter& p) {
    // Running v from 0 to 1 paints the same stretch of u on the top and the sides, so the hoop
    // continues from one to the other.
    p.Rect(0.55f, 0, 0.6f, 1, white);
    p.Rect(0.62f, 0, 0.65f, 1, Ink(0.9f, 0.1f, 0.1f));
  });
  // Pin-stripe outline.
  d.push_back([=](Painter& p) {
    p.Rect(0.08f, side(0.66f), 0.92f, side(0.64f), Ink(0.95f, 0.8f, 0.2f));
    p.Rect(0.08f, side(0.3f), 0.92f, side(0.28f), Ink(0.95f, 0.8f, 0.2f));
  });
  // Rainbow bands.
  d.push_back([=](Painter& p) {
    // Bands are 0.07 of the height each and start where the one below ends. The hue stops at 5/6,
    // since 1 would be red again.
    for (int i = 0; i < 6; ++i)
      p.Rect(0, side(0.2f + i * 0.07f), 1, side(0.13f + i * 0.07f), Color::HSVToRGB(i / 6.0f, 0.8f, 1));
  });
  // The flag's three colours along the waist.
  d.push_back([=](Painter& p) {
    p.Rect(0, side(0.7f), 1, side(0.64f), Ink(0.1f, 0.6f, 0.2f));
    p.Rect(0, side(0.64f), 1, side(0.58f), white);
    p.Rect(0, side(0.58f), 1, side(0.52f), Ink(0.85f, 0.1f, 0.1f));
  });
  return d;
}

// ---------------------------------------------------------------------------------------- stickers

TexturePtr Sticker(int k) {
  // Number 0 stays wholly transparent, which stands for no sticker.
  Painter p(256, 80);
  if (k == 0) return p.Finish("Sticker0");
  struct Design {
    const char* text;
    Color ink;
    Color band;  // a transparent band means none
  };
  static const Design kDesigns[19] = {
      {"یا علی", {1, 1, 1, 1}, {0, 0, 0, 0}},
      {"فقط خدا", {1, 0.85f, 0.2f, 1}, {0, 0, 0, 0}},
      {"ولورند", {1, 1, 1, 1}, {0.8f, 0.1f, 0.1f, 1}},
      {"سلطان جاده", {0.2f, 0.8f, 1, 1}, {0, 0, 0, 0}},
      {"مسافر", {1, 1, 1, 1}, {0.1f, 0.3f, 0.8f, 1}},
      {"تیم ما", {0.1f, 0.1f, 0.1f, 1}, {1, 0.8f, 0.1f, 1}},
      {"آرام برانید", {1, 0.4f, 0.4f, 1}, {0, 0, 0, 0}},
      {"عشق سرعت", {1, 0.5f, 0, 1}, {0.1f, 0.1f, 0.1f, 1}},
      {"بچه محل", {0.6f, 1, 0.4f, 1}, {0, 0, 0, 0}},
      {"دنیا مال ماست", {1, 1, 1, 1}, {0.5f, 0.1f, 0.6f, 1}},
      {"شاه کلید", {1, 0.9f, 0.5f, 1}, {0, 0, 0, 0}},
      {"رفیق", {0.1f, 0.1f, 0.1f, 1}, {0.95f, 0.95f, 0.95f, 1}},
      {"بی خیال", {0.4f, 0.8f, 1, 1}, {0, 0, 0, 0}},
      {"تک سوار", {1, 1, 1, 1}, {0.1f, 0.5f, 0.2f, 1}},
      {"مراقب باش", {1, 0.2f, 0.2f, 1}, {1, 1, 1, 1}},
      {"خاطره", {1, 0.7f, 0.9f, 1}, {0, 0, 0, 0}},
      {"جاده خاکی", {0.8f, 0.6f, 0.3f, 1}, {0, 0, 0, 0}},
      {"پرواز", {1, 1, 1, 1}, {0.2f, 0.6f, 1, 1}},
      {"قهرمان", {1, 0.85f, 0.1f, 1}, {0.1f, 0.1f, 0.1f, 1}},
  };
  // Numbers 1 to 19 map to entries 0 to 18; a higher number starts the table again.
  const Design& d = kDesigns[(k - 1) % 19];
  // The band goes down before the text, or it would hide it.
  if (d.band.a > 0) p.Rect(0.02f, 0.08f, 0.98f, 0.92f, d.band);
  p.Text(d.text, 0.5f, 0.5f, 0.62f, d.ink);
  return p.Finish("Sticker" + std::to_string(k));
}

// ------------------------------------------------------------------------------------------- emoji

TexturePtr EmojiFace(int k) {
  Painter p(128, 128, {0.12f, 0.12f, 0.13f, 1});
  // The angry face is red and the devil violet; these numbers must match the cases of the switch
  // below.
  const Color skin = k == 6 ? Ink(0.95f, 0.3f, 0.2f) : k == 10 ? Ink(0.6f, 0.3f, 0.85f) : Ink(1, 0.82f, 0.2f);
  const Color dark = Ink(0.25f, 0.15f, 0.05f);
  p.Disc(0.5f, 0.5f, 0.44f, skin);
  auto eyes = [&](float r) {
    p.Disc(0.35f, 0.4f, r, dark);
    p.Disc(0.65f, 0.4f, r, dark);
  };
  // v runs down, so a positive depth lowers the middle and makes a smile: with 0.1 the mouth goes
  // from 0.62 at its corners to 0.72 in the centre. A negative depth raises the middle into a
  // frown.
  auto smile = [&](float depth, float thickness) {
    p.Shape(dark, [=](float u, float v) {
      float x = (u - 0.5f) / 0.25f;
      if (std::fabs(x) > 1) return false;
      float curve = 0.62f + depth * (1 - x * x);
      return v > curve - thickness && v < curve;
    });
  };
  switch (k) {
    case 0:  // plain
      eyes(0.05f);
      p.Rect(0.35f, 0.66f, 0.65f, 0.7f, dark);
      break;
    case 1:  // smile
      eyes(0.05f);
      smile(0.1f, 0.04f);
      break;
    case 2:  // grin
      eyes(0.06f);
      p.Shape(Color::White(), [](float u, float v) {
        return v > 0.6f && v < 0.75f && std::fabs(u - 0.5f) < 0.22f - (v - 0.6f);
      });
      break;
    case 3:  // wink
      p.Disc(0.35f, 0.4f, 0.05f, dark);
      p.Rect(0.58f, 0.39f, 0.72f, 0.42f, dark);
      smile(0.1f, 0.04f);
      break;
    case 4:  // heart eyes
      for (float cu : {0.35f, 0.65f}) {
        p.Disc(cu - 0.035f, 0.38f, 0.045f, Ink(0.9f, 0.1f, 0.2f));
        p.Disc(cu + 0.035f, 0.38f, 0.045f, Ink(0.9f, 0.1f, 0.2f));
        p.Shape(Ink(0.9f, 0.1f, 0.2f), [=](float u, float v) {
          return v > 0.38f && v < 0.48f && std::fabs(u - cu) < 0.08f - (v - 0.38f) * 0.8f;
        });
      }
      smile(0.12f, 0.05f);
      break;
    case 5:  // sunglasses
      p.Rect(0.22f, 0.33f, 0.48f, 0.46f, Ink(0.05f, 0.05f, 0.05f));
      p.Rect(0.52f, 0.33f, 0.78f, 0.46f, Ink(0.05f, 0.05f, 0.05f));
      p.Rect(0.45f, 0.35f, 0.55f, 0.38f, Ink(0.05f, 0.05f, 0.05f));
      smile(0.08f, 0.04f);
      break;
    case 6:  // angry
      // The brows slope down towards the nose: v is 0.3 at the outer ends and about 0.35 at the
      // inner ones. The limits on u leave the gap between them.
      p.Shape(dark, [](float u, float v) {
        return std::fabs(v - (0.3f + (u < 0.5f ? (u - 0.25f) : (0.75f - u)) * 0.3f)) < 0.02f &&
               std::fabs(u - 0.5f) > 0.08f && std::fabs(u - 0.5f) < 0.25f;
      });
      eyes(0.045f);
      smile(-0.08f, 0.04f);
      break;
    case 7:  // surprised
      eyes(0.06f);
      p.Disc(0.5f, 0.7f, 0.08f, dark);
      break;
    case 8:  // kiss with a heart
      eyes(0.05f);
      p.Disc(0.5f, 0.68f, 0.04f, dark);
      p.Disc(0.78f, 0.7f, 0.06f, Ink(0.9f, 0.1f, 0.2f));
      break;
    case 9:  // sleepy
      p.Rect(0.27f, 0.4f, 0.43f, 0.43f, dark);
      p.Rect(0.57f, 0.4f, 0.73f, 0.43f, dark);
      p.Disc(0.5f, 0.7f, 0.04f, dark);
      p.Text("z", 0.8f, 0.2f, 0.25f, Ink(0.3f, 0.6f, 1), false);
      break;
    default:  // devil
      // Horns in the skin's colour, pointed at v 0.05 and widening downwards; the head's rim lies
      // near v 0.14 there, so their feet merge into it.
      p.Shape(skin, [](float u, float v) {
        return v < 0.25f && v > 0.05f &&
               (std::fabs(u - 0.25f) < (v - 0.05f) * 0.4f || std::fabs(u - 0.75f) < (v - 0.05f) * 0.4f);
      });
      eyes(0.05f);
      smile(0.1f, 0.04f);
      break;
  }
  return p.Finish("Emoji" + std::to_string(k));
}

// ------------------------------------------------------------------------------------- reflections

Color Showroom(Vector3 d, const void*) {
  // Ceiling panels over a grey room.
  if (d.y > 0.6f) {
    // d.x / d.y is where the ray meets a flat ceiling, so the panels look like straight strips in
    // perspective. The branch guarantees d.y > 0.6, which keeps the division sound.
    float stripes = std::fmod(std::fabs(d.x / d.y) * 2.0f, 1.0f);
    return stripes < 0.3f ? Color{0.95f, 0.95f, 0.92f, 1} : Color{0.45f, 0.48f, 0.55f, 1};
  }
  if (d.y < -0.1f) return {0.22f, 0.22f, 0.24f, 1};
  return Color::Lerp({0.5f, 0.52f, 0.56f, 1}, {0.75f, 0.77f, 0.8f, 1}, d.y + 0.1f);
}

Color EveningCity(Vector3 d, const void*) {
  if (d.y < -0.05f) return {0.1f, 0.1f, 0.12f, 1};
  // Towers against a sunset: dark blocks up to a height that changes with the heading.
  float heading = std::atan2(d.x, d.z);
  // Roof heights vary between 0.08 and at most 0.26 with the heading.
  float skyline = 0.08f + 0.18f * std::fabs(std::sin(heading * 7)) * std::fabs(std::cos(heading * 3));
  if (d.y < skyline) {
    bool window = std::fmod(heading * 60, 1.0f) < 0.3f && std::fmod(d.y * 80, 1.0f) < 0.4f;
    return window ? Color{1, 0.8f, 0.4f, 1} : Color{0.12f, 0.1f, 0.16f, 1};
  }
  // The fade is measured from the skyline, so the orange follows the roofs and turns fully blue
  // 0.4 above them.
  return Color::Lerp({1, 0.5f, 0.2f, 1}, {0.2f, 0.25f, 0.55f, 1}, std::min(1.0f, (d.y - skyline) * 2.5f));
}

CarLookTextures Build() {
  CarLookTextures t;
  for (int i = 0; i < 10; ++i)
    t.plateDigits.push_back(Glyph(kDigits[i], "PlateDigit" + std::to_string(i)));
  for (int i = 0; i < 15; ++i)
    t.plateLetters.push_back(Glyph(kLetters[i], "PlateLetter" + std::to_string(i)));
  for (int i = 0; i < 4; ++i)
    t.plateDesigns.push_back(PlateDesign(i));
  int k = 0;
  for (const DecalFn& draw : DecalDesigns()) {
    // A new clear Painter for each decal, so nothing carries over from the one before.
    Painter p(256, 256);
    draw(p);
    t.decals.push_back(p.Finish("Decal" + std::to_string(k++)));
  }
  for (int i = 0; i < 20; ++i)
    t.stickers.push_back(Sticker(i));
  for (int i = 0; i < 11; ++i)
    t.emoji.push_back(EmojiFace(i));
  Painter weave(64, 64);
  weave.Shape({0.08f, 0.08f, 0.09f, 1}, [](float, float) { return true; });
  weave.Shape({0.22f, 0.22f, 0.25f, 1}, [](float u, float v) {
    // Squares of 8 pixels in a chequer; the second test leaves the first column of each light one
    // dark, like a gap between threads.
    return (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2 == 0 && std::fmod(u * 8, 1.0f) > 0.15f;
  });
  // This one repeats instead of clamping. Eight squares is an even number, so the chequer carries
  // on across the seam.
  t.carbon = weave.Finish("Carbon", false);
  Painter glow(64, 64);
  // Sixteen shrinking discs pile up towards the middle: alpha is 0.12 at the rim, under one layer,
  // and 1 - 0.88^16, about 0.87, at the centre.
  for (int ring = 16; ring > 0; --ring)
    glow.Disc(0.5f, 0.5f, 0.5f * ring / 16.0f, {1, 1, 1, 0.12f});
  t.glow = glow.Finish("Glow");
  t.reflections.push_back(render::textures::CubeFromFunction(32, Showroom, nullptr));
  t.reflections.push_back(render::textures::CubeFromFunction(32, EveningCity, nullptr));
  return t;
}

}  // namespace

const CarLookTextures& LookTextures() {
  // A local static is built once, even if threads call together, and lives until the program ends,
  // so callers may keep the reference. The first call bears the cost of drawing everything and
  // needs a working text renderer.
  static const CarLookTextures textures = Build();
  return textures;
}

}  // namespace velorand::content
