/*
 * Hosts a component inside a forms-layer Control, creating it by the control's ClassName, sizing
 * it, giving it a site and extender, loading its saved properties and routing its events to the
 * control's form. Each Control's HostedState holds the component, its extended wrapper, extender,
 * site, event cookie and any creation error. create_hosted fills that state, destroy_hosted drops
 * it, and component, object and hosted_error read it. When creation throws, a QLabel showing the
 * error stands in for the widget, component then gives null and object throws.
 */
#include "platform/forms/hosted.h"

#include <QCoreApplication>
#include <QLabel>
#include <QResizeEvent>
#include <cstdio>

#include "platform/com/control.h"
#include "platform/com/errors.h"
#include "platform/com/library_loader.h"
#include "platform/forms/fonts.h"
#include "platform/forms/form.h"
#include "platform/forms/hosted_state.h"
#include "platform/forms/units.h"

namespace plat {

namespace {

// The container's extender: the forms layer keeps Left, Top, Width, Height
// (twips) and Visible; the component reads and writes them in pixels.
class ControlExtender final : public com::Extender {
 public:
  explicit ControlExtender(Control& c) : c_(c) {}
  bool Visible() const override { return c_.visible(); }
  void Visible(bool v) override { c_.set_visible(v); }
  int32_t Left() const override { return px(c_.left()); }
  void Left(int32_t v) override { c_.set("Left", twips(v)); }
  int32_t Top() const override { return px(c_.top()); }
  void Top(int32_t v) override { c_.set("Top", twips(v)); }
  int32_t Width() const override { return px(c_.width()); }
  void Width(int32_t v) override { c_.set("Width", twips(v)); }
  int32_t Height() const override { return px(c_.height()); }
  void Height(int32_t v) override { c_.set("Height", twips(v)); }
  std::string Name() const override { return c_.name(); }
  int16_t Index() const override { return int16_t(c_.index()); }
  // The window's Enabled of the control, which the forms layer gives its
  // widget.
  bool Enabled() const override { return c_.enabled(); }
  void Enabled(bool v) override { c_.set_enabled(v); }
  // Width and height arrive already in twips, unlike the pixel setters above, so they are stored
  // unconverted.
  void SizeTwips(int32_t width, int32_t height) override {
    c_.set("Width", width);
    c_.set("Height", height);
  }

 private:
  Control& c_;
};

// The ambient font is built once, from the design font name and size, and that same shared font is
// returned on each call; user mode is always reported.
class ControlSite final : public com::Site {
 public:
  explicit ControlSite(com::Extender& e) : extender_(e) {
    com::FontProps p;
    p.name = kDesignFontName;
    p.size = kDesignFontSize;
    font_ = com::Font::create(p);
  }
  std::shared_ptr<com::Font> ambient_font() const override { return font_; }
  bool ambient_user_mode() const override { return true; }
  void property_changed(std::string_view) override {}  // nothing is saved at run time
  com::Extender* extender() override { return &extender_; }

 private:
  com::Extender& extender_;
  std::shared_ptr<com::Font> font_;
};

}  // namespace

// Every function below reaches a Control's hosted_ state through these two accessors.
struct HostedAccess {
  static std::unique_ptr<HostedState>& state(Control& c) { return c.hosted_; }
  static const std::unique_ptr<HostedState>& state(const Control& c) { return c.hosted_; }
};

com::Dispatch* component(Control& c) {
  auto& s = HostedAccess::state(c);
  // Null when the control has no hosted state or its creation failed, since the failure path
  // resets the component.
  return s && s->component ? s->component.get() : nullptr;
}

com::Dispatch& object(Control& c) {
  auto& s = HostedAccess::state(c);
  // The message names the control and gives the recorded creation error, or "not a component" when
  // the control was never hosted.
  if (!s || !s->extended)
    throw com::RuntimeError{com::kErrNoObject, c.name() + ": " + (s ? s->error : std::string("not a component"))};
  return *s->extended;
}

std::string hosted_error(const Control& c) {
  auto& s = HostedAccess::state(c);
  return s ? s->error : std::string();
}

namespace {
// The container sizes a component before it loads, so a component that
// paints while it reads its properties paints at its layout size. The widget
// is not shown yet, so Qt would hold the resize back until it is: the
// component gets it now.
void give_layout_size(QWidget* w, QWidget* parent, const Control& c) {
  w->setParent(parent);
  const QSize before = w->size();
  w->setGeometry(px(c.left()), px(c.top()), px(c.width()), px(c.height()));
  // Nothing to send when the geometry left the size unchanged or Qt holds no pending resize;
  // otherwise the flag is cleared after sending so the same resize is not delivered again at show.
  if (w->size() == before || !w->testAttribute(Qt::WA_PendingResizeEvent)) return;
  QResizeEvent e(w->size(), before);
  QCoreApplication::sendEvent(w, &e);
  w->setAttribute(Qt::WA_PendingResizeEvent, false);
}
}  // namespace

QWidget* create_hosted(Control& c, QWidget* parent) {
  auto& s = HostedAccess::state(c);
  // Any earlier state is replaced, and so destroyed, before the new component is made.
  s = std::make_unique<HostedState>();
  const std::string cls = c.get("ClassName").to_string();
  try {
    s->component = com::create_object(cls);
    give_layout_size(s->component->widget(), parent, c);
    s->extender = std::make_unique<ControlExtender>(c);
    s->site = std::make_unique<ControlSite>(*s->extender);
    // The site is set before properties are initialised or read, so the component can ask for the
    // ambient font and user mode while it loads.
    s->component->set_site(s->site.get());
    const std::string saved = c.get("Properties").to_string();
    // No saved property text means a fresh control, which starts from its defaults.
    if (saved.empty())
      s->component->init_properties();
    else
      s->component->read_properties(com::PropertyBag::from_text(saved));
    s->extended = std::make_unique<com::ExtendedControl>(s->component, *s->extender);
    Control* self = &c;
    // The handler keeps a raw pointer to the control and passes each event to that control's form.
    s->cookie = s->component->connect(s->component->class_info().events.name,
                                      [self](com::DispId id, std::span<com::Variant> args) {
                                        self->form().fire_object_event(*self, id, args);
                                      });
  } catch (const com::RuntimeError& e) {
    s->component.reset();
    s->extended.reset();
    // An empty description falls back to the standard text for the error number.
    s->error = e.description.empty() ? com::error_text(e.number) : e.description;
    std::fprintf(stderr, "%s: %s\n", c.name().c_str(), s->error.c_str());
    auto* placeholder = new QLabel(QString::fromStdString(s->error), parent);
    placeholder->setWordWrap(true);
    placeholder->setFrameStyle(QFrame::Box);
    return placeholder;
  }
  return s->component->widget();
}

// Resetting the state drops the component, site, extender and any recorded error together.
void destroy_hosted(Control& c) { HostedAccess::state(c).reset(); }

}  // namespace plat
