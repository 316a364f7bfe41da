// The engine at work:
//  - the whole example program (774 microinstruction passes) on the virtual
//    clock: real time (target under 5 s);
//  - one instruction (ADD) at period "3" on the real clock: process CPU time
//    as a share of wall time (target under 2 %);
//  - a pause chosen during a paced wait: how long until its handler has run
//    and, after continue, until the held step is painted (target under 50 ms).
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "bench/bench_support.h"
#include "platform/forms/form.h"
#include "platform/forms/proplog.h"
#include "platform/forms/services.h"
#include "platform/forms/virtual_services.h"
#include "simulator/dialogs/agindua.h"
#include "simulator/engine/variables.h"
#include "simulator/machine/tables.h"
#include "simulator/mainwindow/nagusia.h"
#include "simulator/mainwindow/run_commands.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace brendalo;

double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The real clock and event loop, with message boxes answered at once.
class QuietServices final : public plat::Services {
 public:
  explicit QuietServices(plat::Services& real) : real_(real) {}
  int64_t now_ms() override { return real_.now_ms(); }
  void yield() override { real_.yield(); }
  void wait_until(int64_t d) override { real_.wait_until(d); }
  int start_timer(int ms, std::function<void()> tick) override { return real_.start_timer(ms, std::move(tick)); }
  void stop_timer(int id) override { real_.stop_timer(id); }
  int message_box(const std::string&, int, const std::string&) override { return plat::vbOK; }
  void beep() override {}
  plat::TimeOfDay time_of_day() override { return real_.time_of_day(); }

 private:
  plat::Services& real_;
};

void fresh_program() {
  plat::unload_all_forms();
  QApplication::processEvents();
  plat::reset_program_end();
  engine() = EngineState{};
  bench::start_up_listings();  // a run paints into listed grids
  plat::form<Nagusia>();
}

int g_answers = 0;  // ADDs chosen in the instruction dialog

// The instruction dialog's list entry for ADD: only a listed entry answers.
const char* add_entry() {
  for (const InstructionChoice& c : kInstructionChoices)
    if (std::string_view(c.entry).starts_with("  ADD:")) return c.entry;
  std::fprintf(stderr, "the instruction dialog lists no ADD\n");
  std::exit(1);
}

// Answers the instruction dialog with ADD as soon as it is open.
void answer_add_when_asked() {
  QTimer::singleShot(20, [] {
    plat::Form* f = plat::loaded_form(Agindua::kName);
    if (f && f->visible()) {
      f->ctl("Combo1").set_text(add_entry());
      f->click("Command1");
      if (plat::loaded_form(Agindua::kName)) {  // refused: the run would wait for ever
        std::fprintf(stderr, "the instruction dialog did not take \"%s\"\n", add_entry());
        std::exit(1);
      }
      ++g_answers;
    } else if (engine().Instruction_running) {
      answer_add_when_asked();
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  bench::App app(argc, argv);
  // A measurement fails when its work did not happen; a figure beyond its
  // target is only reported.
  bool worked = true;
  auto verdict = [](bool done, bool on_target) { return !done ? "FAILED" : on_target ? "ok" : "MISSED"; };

  {  // The example program on the virtual clock.
    plat::VirtualServices clock;
    fresh_program();
    plat::form<Nagusia>().ctl("Timer1").set_enabled(false);
    plat::form<Nagusia>().Artxibo3_Click(1);
    plat::form<Nagusia>().Artxibo6_Click(1);
    plat::PropertyLog::start();
    const auto t0 = Clock::now();
    Simulazioa4_Click(5);
    const double wall = since(t0);
    int passes = -1;  // the replay's counter write is not a pass
    for (const plat::PropWrite& w : plat::PropertyLog::writes())
      passes += w.form == "Nagusia" && w.control == "Label10" && w.index == 1 && w.property == "Caption" &&
                w.value.to_string() != "11111";
    const size_t writes = plat::PropertyLog::writes().size();
    plat::PropertyLog::stop();
    const bool done = passes == 774;
    worked = worked && done;
    std::printf("example program on the virtual clock: %d passes, %.1f virtual s, %zu property writes in %.3f s real "
                "(target < 5 s) %s\n",
                passes, double(clock.now_ms()) / 1000.0, writes, wall, verdict(done, wall < 5.0));
  }

  QuietServices quiet(plat::services());
  plat::set_services(&quiet);
  {  // One ADD at period "3" on the real clock.
    fresh_program();
    Simulazioa6_Click(5);
    g_answers = 0;
    answer_add_when_asked();
    const double cpu0 = bench::cpu_seconds();
    const auto t0 = Clock::now();
    Run_single_instruction("Simulazioa1");
    const double wall = since(t0);
    const double share = 100.0 * (bench::cpu_seconds() - cpu0) / wall;
    const bool done = g_answers == 1;
    worked = worked && done;
    std::printf("one ADD at period 3 on the real clock: %.3f s wall, CPU %.3f %% of wall (target < 2 %%) %s\n", wall,
                share, verdict(done, share < 2.0));
  }

  {  // A pause chosen in the middle of a paced wait, continued a second later.
    fresh_program();
    Simulazioa6_Click(5);
    answer_add_when_asked();
    double pause_latency_ms = -1, resume_latency_ms = -1;
    Clock::time_point chosen, continued;
    // 0.9 s in: inside a wait of the first pass (each lasts 143 ms).
    QTimer::singleShot(900, [&] {
      const auto handled = Clock::now();
      pause_latency_ms = std::chrono::duration<double, std::milli>(handled - chosen).count();
      Simulazioa9_Click(5);
      QTimer::singleShot(1000, [&] {
        Simulazioa10_Click(5);
        continued = Clock::now();
        plat::PropertyLog::start();  // the first write after continue is the held step
      });
    });
    chosen = Clock::now() + std::chrono::milliseconds(900);
    QTimer::singleShot(0, [&] {});
    // The first write after continue, seen from a poll of the log.
    std::function<void()> watch = [&] {
      if (plat::PropertyLog::on() && !plat::PropertyLog::writes().empty() && resume_latency_ms < 0) {
        resume_latency_ms = std::chrono::duration<double, std::milli>(Clock::now() - continued).count();
        plat::PropertyLog::stop();
      }
      if (engine().Instruction_running) QTimer::singleShot(1, watch);
    };
    QTimer::singleShot(0, watch);
    Run_single_instruction("Simulazioa1");
    const bool done = pause_latency_ms >= 0 && resume_latency_ms >= 0;
    worked = worked && done;
    std::printf("pause during a wait: handled %.2f ms after it was chosen; held step painted %.2f ms after continue "
                "(target < 50 ms) %s\n",
                pause_latency_ms, resume_latency_ms,
                verdict(done, pause_latency_ms < 50 && resume_latency_ms < 50));
  }
  plat::unload_all_forms();
  plat::set_services(nullptr);
  return worked ? 0 : 1;
}
