/*
 * Gives each test a fresh grid control made through the registry, plus helpers that call its
 * members late-bound by identifier. create_grid registers the library once per process and then
 * builds a new object by class name on every call. Grid attaches a SimpleSite before any
 * initialisation and detaches it on destruction; get, let, set and call record a failed
 * expectation but still return, while peek only reports. snapshot writes the saved properties and
 * then reads back positions, column and cell values. EventLog subscribes to the event interface
 * for its own lifetime and keeps every event in the order raised.
 */
#pragma once
// A test container for the grid: creates it by class name through the
// registry from the built library, and calls it late-bound.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gridcontrol/nadrel_ids.h"
#include "platform/com/control.h"
#include "platform/com/library_loader.h"

namespace gridtest {

using namespace plat::com;
namespace d = nadrel::dispid;

inline std::shared_ptr<Control> create_grid() {
  // A function-local static, so registration runs once per process even when many tests create
  // grids; the registry path is set only when the variable is absent, so one given by the
  // environment wins.
  static bool registered = [] {
    if (!std::getenv("BRENDALO_REGISTRY")) setenv("BRENDALO_REGISTRY", "/tmp/brendalo-test-registry.ini", 1);
    register_library(NADREL_LIBRARY);
    return true;
  }();
  (void)registered;
  return create_object(nadrel::kClassName);
}

struct Grid {
  // User mode is the opposite of design_mode; with first_time false, init_properties is not called
  // at all.
  explicit Grid(bool design_mode = false, bool first_time = true) : obj(create_grid()) {
    site.set_user_mode(!design_mode);
    obj->set_site(&site);
    if (first_time) obj->init_properties();
  }
  // obj is destroyed before site, but the control may outlive this Grid through other shared
  // owners, so the pointer to site is cleared here first.
  ~Grid() { obj->set_site(nullptr); }

  CallResult invoke(DispId id, CallKind kind, std::vector<Variant> args = {}) {
    return obj->invoke(id, kind, args);
  }
  Variant get(DispId id, std::vector<Variant> args = {}) {
    CallResult r = invoke(id, CallKind::Get, std::move(args));
    // A non-fatal expectation: the test goes on and receives whatever value the failed call left.
    EXPECT_TRUE(r.ok()) << "get " << id << ": " << r.description;
    return r.value;
  }
  void let(DispId id, std::vector<Variant> args) {
    CallResult r = invoke(id, CallKind::Let, std::move(args));
    EXPECT_TRUE(r.ok()) << "let " << id << ": " << r.description;
  }
  void set(DispId id, std::vector<Variant> args) {
    CallResult r = invoke(id, CallKind::Set, std::move(args));
    EXPECT_TRUE(r.ok()) << "set " << id << ": " << r.description;
  }
  Variant call(DispId id, std::vector<Variant> args = {}) {
    CallResult r = invoke(id, CallKind::Method, std::move(args));
    EXPECT_TRUE(r.ok()) << "call " << id << ": " << r.description;
    return r.value;
  }
  // The value as text, or "#" and the error number, without expecting success.
  std::string peek(DispId id, std::vector<Variant> args = {}) {
    CallResult r = invoke(id, CallKind::Get, std::move(args));
    // An error n comes back as the text "#n", so a refused read is compared like any other value.
    return r.ok() ? r.value.to_string() : "#" + std::to_string(r.error);
  }
  std::string text(int row, int col) { return get(d::TextMatrix, {Variant(row), Variant(col)}).to_string(); }

  // Everything a member could change, read back through the interface.
  std::string snapshot() {
    std::string s;
    PropertyBag bag;
    const bool mode = site.ambient_user_mode();
    // The properties are written with the site in design mode, and the earlier mode is restored
    // afterwards so the snapshot leaves the grid's mode as it found it.
    site.set_user_mode(false);
    obj->write_properties(bag);
    site.set_user_mode(mode);
    s += bag.to_text();
    const int rows = get(d::Rows).to_i4(), cols = get(d::Cols).to_i4();
    for (DispId id : {d::TopRow, d::LeftCol, d::Row1, d::Col1, d::Row2, d::Col2})
      s += peek(id) + ",";
    // Bounds are inclusive: with Cols 2, columns 0, 1 and 2 are read, and an index the grid
    // refuses appears as its "#n" text instead of failing.
    for (int c = 0; c <= cols; ++c)
      for (DispId id : {d::ColWidth, d::ColAlign, d::ColMask, d::ColAllowEdit})
        s += peek(id, {Variant(c)}) + ",";
    for (int r = 0; r <= rows; ++r) {
      s += "\n" + peek(d::RowHeight, {Variant(r)}) + ":";
      for (int c = 0; c <= cols; ++c) {
        s += peek(d::TextMatrix, {Variant(r), Variant(c)}) + "|";
        for (DispId id : {d::CellBackColor, d::CellForeColor, d::CellFontName, d::CellFontBold, d::CellFontSize})
          s += peek(id, {Variant(c), Variant(r)}) + ",";
      }
    }
    return s;
  }

  SimpleSite site;
  std::shared_ptr<Control> obj;
};

// Records the events a grid raises.
struct EventLog {
  ~EventLog() { control.disconnect(cookie); }
  // The handler captures this, so a copy would share the cookie while events kept landing in the
  // original.
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  explicit EventLog(Control& c) : control(c) {
    cookie = c.connect(nadrel::kEventInterface, [this](DispId id, std::span<Variant> args) {
      std::vector<Variant> copy;
      // Each argument is stored dereferenced, so by-reference arguments stay readable after the
      // handler has returned.
      for (const Variant& a : args) copy.push_back(a.deref());
      events.push_back({id, copy});
    });
  }
  std::vector<DispId> ids() const {
    std::vector<DispId> out;
    for (const auto& e : events) out.push_back(e.first);
    return out;
  }
  std::vector<std::pair<DispId, std::vector<Variant>>> events;
  Control& control;
  int cookie = 0;
};

}  // namespace gridtest
