// The interface headless: pointer routing, widgets driven through the event system, layout.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/game_object.h"
#include "platform/render/graphics.h"
#include "platform/ui/event_system.h"
#include "platform/ui/modal.h"
#include "platform/ui/toast.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_system.h"
#include "support/world_fixture.h"

namespace velorand::ui {
namespace {

// A 1920x1080 screen, so canvas units are screen pixels; pointers are fed by the tests alone.
class UiTest : public testing::WorldTest {
 protected:
  // GoogleTest builds a new fixture for each test, so the canvas made here starts without the
  // widgets of other tests. Reading of real input is switched off before a test can send its first
  // pointer event.
  UiTest() {
    world.System<render::Graphics>().SetScreenSize(1920, 1080);
    canvas = &CreateCanvas(world, "Canvas");
    events().readInput = false;
  }
  EventSystem& events() { return world.System<EventSystem>(); }
  // Lays the interface out before reading the rectangle, so a widget placed just before the call
  // is measured where it now stands.
  Vector2 Centre(GameObject& o) {
    world.System<UiSystem>().LayoutAll();
    return UiRect(o).screenRect().center();
  }
  // Every button made here is 400 by 200 in the middle of its parent, so two under one parent
  // cover each other exactly unless one is placed again. The listener keeps a reference to the
  // counter, which must therefore outlive the button's last click.
  Button& CountingButton(GameObject& parent, const char* name, int& clicks) {
    Button& b = CreateButton(parent, name, "");
    UiRect(b.gameObject()).Place({0.5f, 0.5f}, {0, 0}, {400, 200});
    b.onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
  GameObject* canvas = nullptr;
};

// Each case stacks two buttons of the same size and place, changes the top one or covers both, and
// clicks once. Expected counts of 1 and 0 mean the click fell through to the bottom button; 0 and
// 0 mean something caught it and neither button reacted.
TEST_F(UiTest, ClickReachesTheTopMostWidgetThatTakesThePointer) {
  struct Case {
    const char* name;
    std::function<void(Button& top, World& world)> setup;
    int bottomClicks, topClicks;
  };
  const Case cases[] = {
      {"top button takes it", [](Button&, World&) {}, 0, 1},
      {"hidden top button is skipped", [](Button& top, World&) { top.gameObject().SetActive(false); }, 1, 0},
      {"top image lets the pointer through",
       [](Button& top, World&) { top.gameObject().GetComponent<Image>()->raycastTarget = false; }, 1, 0},
      {"dimmed top button catches it and does nothing",
       [](Button& top, World&) { top.SetInteractable(false); }, 0, 0},
      {"group that lets the pointer through",
       [](Button& top, World&) { top.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false; }, 1,
       0},
      {"group that forbids use",
       [](Button& top, World&) { top.gameObject().AddComponent<CanvasGroup>().interactable = false; }, 0, 0},
      {"an open modal on a higher canvas covers both",
       [](Button&, World& w) {
         // The cleanup at the end of the loop finds this canvas by its name, so the two names must
         // match.
         GameObject& over = CreateCanvas(w, "Over", 10);
         CreateModal(over, "Modal", {300, 300}).Show();
       },
       0, 0},
  };
  for (const Case& c : cases) {
    // The canvas is shared by all cases. Buttons left from the last case would still hold
    // references to counters that ended with that pass of the loop.
    for (Transform* t : canvas->transform().children())
      world.Destroy(t->gameObject());
    Step();
    int bottomClicks = 0, topClicks = 0;
    CountingButton(*canvas, "Bottom", bottomClicks);
    Button& top = CountingButton(*canvas, "Top", topClicks);
    c.setup(top, world);
    events().Click(Centre(*canvas));
    EXPECT_EQ(bottomClicks, c.bottomClicks) << c.name;
    EXPECT_EQ(topClicks, c.topClicks) << c.name;
    // The modal sits on a canvas of its own, which clearing the children of the shared canvas does
    // not reach. Left alive, it would cover the buttons of any case added after it.
    if (GameObject* over = world.Find("Over")) world.Destroy(*over);
  }
}

TEST_F(UiTest, PressingAndReleasingAButtonRaisesDownUpAndClick) {
  int down = 0, up = 0, clicks = 0;
  Button& b = CountingButton(*canvas, "Horn", clicks);
  b.onPointerDown.AddListener([&] { ++down; });
  b.onPointerUp.AddListener([&] { ++up; });
  Vector2 at = Centre(b.gameObject());
  events().PointerDown(at);
  EXPECT_EQ(down, 1);
  EXPECT_TRUE(b.isPressed());
  // Released away from the button: up, but no click.
  events().PointerUp({10, 10});
  // The button spans 760 to 1160 by 440 to 640, so (10, 10) is well outside it. The release still
  // goes to the button that was pressed, which is how it can end its pressed state.
  EXPECT_EQ(up, 1);
  EXPECT_EQ(clicks, 0);
  events().Click(at);
  EXPECT_EQ(clicks, 1);
}

// Each slider runs from 0 to 10 and starts at 5. A drag to 0.7 of the track gives 7 from the left,
// but 10 - 7 = 3 when the direction is reversed; 1.5 would give 15 and is held at 10.
TEST_F(UiTest, SliderFollowsTheDragInItsDirection) {
  struct Case {
    SliderDirection direction;
    float share;  // where along the track (from the left or the bottom) the drag ends
    float expected;
  };
  const Case cases[] = {
      {SliderDirection::kLeftToRight, 0.7f, 7},
      {SliderDirection::kRightToLeft, 0.7f, 3},
      {SliderDirection::kBottomToTop, 0.2f, 2},
      {SliderDirection::kLeftToRight, 1.5f, 10},  // past the end: clamped
  };
  for (const Case& c : cases) {
    Slider& s = CreateSlider(*canvas, "Slider", 0, 10, 5, c.direction);
    // Rounding to whole steps absorbs small differences in pixel position, so the results can be
    // compared with exact numbers.
    s.wholeNumbers = true;
    bool vertical = c.direction == SliderDirection::kBottomToTop;
    UiRect(s.gameObject()).Place({0.5f, 0.5f}, {0, 0}, vertical ? Vector2{44, 500} : Vector2{544, 44});
    // A value outside the slider's range, so a listener that was never called fails the check
    // below.
    float heard = -1;
    s.onValueChanged.AddListener([&heard](float v) { heard = v; });
    world.System<UiSystem>().LayoutAll();
    // The knob slides in an area inset by its radius.
    Rect track = UiRect(s.handleRect->transform().parent()->gameObject()).screenRect();
    Vector2 from = UiRect(s.gameObject()).screenRect().center();
    // The share is measured along the knob's track, not the whole slider. On a track 500 wide that
    // starts at x = 710, a share of 0.7 ends at 710 + 350 = 1060. The other coordinate stays on
    // the centre line.
    Vector2 to = vertical ? Vector2{from.x, track.y + track.height * c.share}
                          : Vector2{track.x + track.width * c.share, from.y};
    events().Drag(from, to);
    EXPECT_FLOAT_EQ(s.value(), c.expected) << static_cast<int>(c.direction);
    EXPECT_FLOAT_EQ(heard, c.expected);
    // The listener refers to a local of this pass, and the next slider takes the same place on the
    // canvas, so this one has to go first.
    world.Destroy(s.gameObject());
    Step();
  }
}

TEST_F(UiTest, ToggleFlipsOnClickAndAGroupKeepsOneOn) {
  Toggle& a = CreateToggle(*canvas, "A", "", true);
  Toggle& b = CreateToggle(*canvas, "B", "", false);
  UiRect(a.gameObject()).Place({0.5f, 0.5f}, {0, 100}, {400, 70});
  UiRect(b.gameObject()).Place({0.5f, 0.5f}, {0, -100}, {400, 70});
  std::vector<bool> heard;
  a.onValueChanged.AddListener([&heard](bool on) { heard.push_back(on); });
  events().Click(Centre(a.gameObject()));
  EXPECT_FALSE(a.isOn());
  // One entry, not just a last value: the click must notify once, with the new state.
  EXPECT_EQ(heard, std::vector<bool>{false});

  // The link is made by hand in both directions: each toggle points to the group, and the group
  // lists its toggles.
  auto& group = canvas->AddComponent<ToggleGroup>();
  a.group = b.group = &group;
  group.toggles = {&a, &b};
  // A was switched off by the first click. Turning it on again means the click on B has to do two
  // things: switch B on and A off.
  a.SetIsOn(true);
  events().Click(Centre(b.gameObject()));
  EXPECT_TRUE(b.isOn());
  EXPECT_FALSE(a.isOn());
  events().Click(Centre(b.gameObject()));  // the last one on stays on
  EXPECT_TRUE(b.isOn());
}

class ScrollTest : public UiTest {
 protected:
  // A view 420 wide has room for one column of 400, so the twenty items stack into at least 2000
  // units of height, far more than the view shows. The base class has already made the canvas when
  // the scroll view is created. The closing step lets the layout settle before a test reads
  // positions.
  ScrollTest() : scroll(CreateScrollView(*canvas, "List")) {
    UiRect(scroll.gameObject()).Place({0.5f, 0.5f}, {0, 0}, {420, 420});
    auto& grid = scroll.content->gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {400, 100};
    grid.fitHeight = true;
    for (int i = 0; i < 20; ++i) {
      Button& b = CreateButton(scroll.content->gameObject(), "Item", "");
      b.onClick.AddListener([this, i] { clicked = i; });
    }
    Step();
  }
  ScrollRect& scroll;
  // Index of the item clicked last; -1 while none has been.
  int clicked = -1;
};

TEST_F(ScrollTest, DraggingMovesTheContentAndCancelsTheClick) {
  EXPECT_NEAR(scroll.normalizedPosition().y, 1, 1e-4);  // at the top
  Vector2 centre = Centre(scroll.gameObject());
  // Dragging up by 300 moves the content up by the same amount, so its anchored y grows while the
  // normalized position falls from 1 at the top towards 0 at the bottom.
  events().Drag(centre, centre + Vector2{0, 300});
  EXPECT_EQ(clicked, -1) << "a drag that starts on an item is not a click";
  EXPECT_NEAR(scroll.content->anchoredPosition.y, 300, 1);
  EXPECT_LT(scroll.normalizedPosition().y, 1);
  // The same point is clicked without movement, which shows that the drag cancelled only its own
  // click. Which item lies there after scrolling is left open.
  events().Click(centre);
  EXPECT_GE(clicked, 0);
}

TEST_F(ScrollTest, ContentPulledPastTheTopSpringsBack) {
  Vector2 centre = Centre(scroll.gameObject());
  // The content is already at its top, so a downward drag takes it out of range. Only the sign of
  // the offset is checked, not how far the pull carries it.
  events().Drag(centre, centre - Vector2{0, 200});
  EXPECT_LT(scroll.content->anchoredPosition.y, 0) << "pulled down past its top";
  // The return is spread over time, so the world has to run before the content is back within half
  // a unit.
  RunFor(1.0f);
  EXPECT_NEAR(scroll.content->anchoredPosition.y, 0, 0.5f);
}

TEST_F(ScrollTest, WheelScrollsAndStopsAtTheEnd) {
  Vector2 centre = Centre(scroll.gameObject());
  events().Scroll(centre, {0, -1});
  EXPECT_NEAR(scroll.content->anchoredPosition.y, scroll.scrollSensitivity, 0.5f);
  // Far more wheel travel than the content has. No time passes before the check, so the wheel must
  // stop at the end at once, unlike a drag, which may overshoot and spring back.
  events().Scroll(centre, {0, -1000});
  EXPECT_NEAR(scroll.normalizedPosition().y, 0, 1e-3);
}

TEST_F(UiTest, GridPlacesChildrenAtOnceOnRebuild) {
  struct Case {
    Corner corner;
    Axis axis;
    // Expected (column, row) of the first four children.
    std::pair<int, int> cells[4];
  };
  const Case cases[] = {
      {Corner::kUpperLeft, Axis::kHorizontal, {{0, 0}, {1, 0}, {2, 0}, {0, 1}}},
      {Corner::kUpperRight, Axis::kHorizontal, {{2, 0}, {1, 0}, {0, 0}, {2, 1}}},
      {Corner::kUpperLeft, Axis::kVertical, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
  };
  for (const Case& c : cases) {
    GameObject& holder = CreateUiObject(*canvas, "Grid");
    // Room for three cells across; with the vertical axis, two down.
    UiRect(holder).Place({0, 1}, {0, 0}, {335, 124});
    auto& grid = holder.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 10};
    grid.padding = {5, 5, 7, 7};
    grid.startCorner = c.corner;
    grid.startAxis = c.axis;
    std::vector<GameObject*> children;
    for (int i = 0; i < 5; ++i)
      children.push_back(&CreateUiObject(holder, "Cell"));
    // No step or layout pass runs between this call and the checks, so the rebuild itself has to
    // place the cells.
    grid.Rebuild();
    const Rect& g = UiRect(holder).screenRect();
    for (int i = 0; i < 4; ++i) {
      const Rect& r = UiRect(*children[i]).screenRect();
      auto [col, row] = c.cells[i];
      // Columns are 100 + 10 = 110 apart, so column 2 starts at 5 + 220 = 225. That also holds
      // when filling starts from the right: the 5 spare units stay at the right edge.
      EXPECT_FLOAT_EQ(r.x - g.x, 5 + col * 110) << "child " << i;
      // Screen y grows upwards while rows count from the top, so the distance is taken between top
      // edges. Row 1 lies 7 + 60 = 67 below the holder's top.
      EXPECT_FLOAT_EQ(g.yMax() - r.yMax(), 7 + row * 60) << "child " << i;
      EXPECT_FLOAT_EQ(r.width, 100);
    }
    world.Destroy(holder);
    Step();
  }
}

TEST_F(UiTest, PointerOverInterface) {
  Image& panel = CreatePanel(*canvas, "Panel");
  UiRect(panel.gameObject()).Place({0, 0}, {0, 0}, {500, 500});
  Label& label = CreateLabel(*canvas, "Caption", "متن", 40);
  // Covers 1420 to 1920 by 980 to 1080, so the point (1800, 1050) below really lies on the caption
  // and not on empty screen.
  UiRect(label.gameObject()).Place({1, 1}, {0, 0}, {500, 100});
  Step();
  EXPECT_TRUE(events().IsPointerOverUI({250, 250}));
  EXPECT_FALSE(events().IsPointerOverUI({1000, 600})) << "empty screen";
  EXPECT_FALSE(events().IsPointerOverUI({1800, 1050})) << "labels let the pointer through";
  panel.gameObject().SetActive(false);
  // Asked without a step in between: hiding a panel must count at once.
  EXPECT_FALSE(events().IsPointerOverUI({250, 250})) << "hidden panel";
}

TEST_F(UiTest, DragEventsCarryTheirDelta) {
  // Fully transparent, yet it still receives the pointer; being hit does not depend on being
  // visible.
  Image& field = CreateImage(*canvas, "Touch Field", Color::Clear());
  UiRect(field.gameObject()).Stretch();
  auto& trigger = field.gameObject().AddComponent<EventTrigger>();
  Vector2 total;
  int begins = 0, ends = 0;
  trigger.onBeginDrag.AddListener([&](PointerEventData&) { ++begins; });
  trigger.onDrag.AddListener([&](PointerEventData& e) { total += e.delta; });
  trigger.onEndDrag.AddListener([&](PointerEventData&) { ++ends; });
  events().PointerDown({100, 100});
  events().PointerMove({104, 100});  // below the drag threshold: no drag yet
  EXPECT_EQ(begins, 0);
  // This move passes the threshold and brings (56, 30), counted from (104, 100). The next brings
  // (40, -40), so the sum is (96, -10), and the first 4 units are not part of it.
  events().PointerMove({160, 130});
  events().PointerMove({200, 90});
  events().PointerUp({200, 90});
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(total.x, 96);  // from the last event before the drag began
  EXPECT_FLOAT_EQ(total.y, -10);
}

TEST_F(UiTest, ColorPickerFollowsThePointerAndCanBeSet) {
  ColorPicker& picker = CreateColorPicker(*canvas, "Picker");
  UiRect(picker.gameObject()).Place({0.5f, 0.5f}, {0, 0}, {560, 320});
  std::vector<Color> heard;
  picker.onChange.AddListener([&heard](Color c) { heard.push_back(c); });
  picker.SetColor({0, 0, 1, 0.5f});
  EXPECT_TRUE(heard.empty()) << "setting from code is not the player's change";
  // The swatch follows at once even though no listener was told.
  EXPECT_EQ(picker.result->color, (Color{0, 0, 1, 0.5f}));
  world.System<UiSystem>().LayoutAll();
  Rect square = UiRect(picker.square->gameObject()).screenRect();
  // One unit inside the corner keeps the point on the square, at the price of values slightly
  // below full, hence the tolerances below.
  events().Click({square.xMax() - 1, square.yMax() - 1});  // full saturation and value, hue kept
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NEAR(heard[0].b, 1, 0.01f);
  EXPECT_NEAR(heard[0].r, 0, 0.01f);
  EXPECT_FLOAT_EQ(heard[0].a, 0.5f) << "alpha of the colour it was set to is kept";
  Rect hue = UiRect(picker.hueStrip->gameObject()).screenRect();
  // Saturation and value are still near full from the click on the square, so moving the hue to
  // the bottom gives a strong red rather than a grey or a dark tone.
  events().Click({hue.center().x, hue.y + 1});  // the bottom of the strip is red
  EXPECT_NEAR(picker.color().r, 1, 0.02f);
  EXPECT_EQ(picker.result->color, picker.color());
}

TEST_F(UiTest, ToastsShowForTheirLengthOneAfterAnother) {
  Toast::Show("first");
  Toast::Show("second", ToastLength::kLong);
  Step();
  EXPECT_EQ(Toast::Showing(), "first");
  // Just past the first toast's time, so the second has only begun. The next run stops about 0.15
  // s before its end, and the last 0.3 s carries it about 0.15 s beyond.
  RunFor(Toast::kShortSeconds + 0.05f);
  EXPECT_EQ(Toast::Showing(), "second");
  RunFor(Toast::kLongSeconds - 0.2f);
  EXPECT_EQ(Toast::Showing(), "second");
  RunFor(0.3f);
  EXPECT_EQ(Toast::Showing(), "");
}

TEST_F(UiTest, ModalsTakeTheScreenOneAtATimeAndTheClicksAroundThem) {
  int behindClicks = 0, okClicks = 0;
  Button& behind = CountingButton(*canvas, "Behind", behindClicks);
  UiRect(behind.gameObject()).Place({0, 0}, {20, 20}, {200, 100});  // a corner the panels leave free
  // The object is hidden only after its Modal component is added, so both dialogs start closed and
  // the test opens them itself through SetActive.
  auto modal = [&](const char* name) -> GameObject& {
    GameObject& o = CreateUiObject(*canvas, name);
    o.AddComponent<ModalBackdrop>(Color{0, 0, 0, 0.5f});
    o.AddComponent<Image>(Color::White());
    UiRect(o).Place({0.5f, 0.5f}, {0, 0}, {600, 400});
    o.AddComponent<Modal>();
    o.SetActive(false);
    return o;
  };
  GameObject& welcome = modal("Welcome");
  GameObject& hint = modal("Hint");
  CountingButton(hint, "Ok", okClicks);
  EXPECT_FALSE(AnyModalOpen());

  welcome.SetActive(true);
  hint.SetActive(true);  // while the welcome is up: waits
  EXPECT_TRUE(welcome.activeSelf());
  EXPECT_FALSE(hint.activeSelf());
  EXPECT_EQ(OpenModal(), &welcome);
  // The button spans 20 to 220 by 20 to 120 and the panels 660 to 1260 by 340 to 740, so this
  // click misses the panel and meets only the backdrop.
  events().Click(Centre(behind.gameObject()));
  EXPECT_EQ(behindClicks, 0) << "the backdrop takes the click";

  welcome.SetActive(false);
  // No step runs after the close, so the waiting dialog must open within the call that hides the
  // first.
  EXPECT_TRUE(hint.activeSelf()) << "the next opens when the first closes";
  EXPECT_EQ(OpenModal(), &hint);
  events().Click(Centre(*world.Find("Ok")));
  EXPECT_EQ(okClicks, 1);
  hint.SetActive(false);
  EXPECT_FALSE(AnyModalOpen());
  events().Click(Centre(behind.gameObject()));
  // Exactly one: with no dialog left the button works again, and the click caught earlier is not
  // delivered late.
  EXPECT_EQ(behindClicks, 1);
}

}  // namespace
}  // namespace velorand::ui
