// A headless run: a fresh machine whose hardware side is this process, one
// program chain started on it, and the keyboard driven the way a person
// would: each key sent when the program waits for input, or at once into
// the keyboard's buffer, which the session feeds to the program in every
// wait and sleep.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pc/hardware/keyboard_buffer.h"
#include "pc/hardware/keyboard_hardware.h"
#include "pc/hardware/machine.h"

namespace pc {
namespace harness {

class Session {
 public:
  // The whole run is bounded: a wait or sleep still going timeout_s seconds
  // after start() gives up and ends the chain. The machine has the keyboard
  // given.
  explicit Session(double timeout_s = 10.0, KeyboardLayout keyboard = KEYBOARD_UK);
  // Ends the chain if it still runs and frees the machine.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Creates the machine and starts argv[0] with the other arguments, in cwd
  // (empty: this process's current directory). A program name with a slash
  // is taken relative to this process's current directory, a bare name is
  // searched on PATH. False with a one-line reason when the machine cannot
  // be made or the program cannot be started; nothing is left running then.
  // The machine's program folder, where hand-overs find the next program,
  // is programs when given, else the folder of the started program's path.
  bool start(const std::vector<std::string>& argv, const std::string& cwd, std::string& error,
             const std::string& programs = std::string());

  // The actions. Each one that waits returns false when the wait gave up:
  // the chain has been ended then and every later action does nothing.
  // Keys sent after the chain has ended go nowhere.
  //
  // wait_for_input: until the keyboard's buffer is empty and the program
  // waits for input having seen every byte sent, or the chain has ended.
  bool wait_for_input();
  // A wait, the make byte(s), then the break byte(s) once the program has
  // read the port after the make, taken a character, or waits again.
  bool tap(ScanKey key);
  // A wait, then the make byte(s); the key stays down until release().
  bool press(ScanKey key);
  // The break byte(s) into the keyboard's buffer, without a wait.
  void release(ScanKey key);
  // A key going down (make) or up into the keyboard's buffer at once,
  // whether or not the program waits for input: the session passes each
  // byte on once the program has taken the one before. A full buffer drops
  // the key (counted in the machine's keys_dropped).
  void queue_key(ScanKey key, bool make);
  // A wait, then one raw byte into the port.
  bool send_byte(uint8_t byte);
  // Sleeps, still reading the chain's output; false when the run's time
  // ran out first (the chain has been ended then).
  bool sleep_ms(uint32_t ms);

  // The end of a script: a wait, then the chain is ended if it still runs.
  bool finish();
  // SIGTERM to a running chain, SIGKILL after a short grace, then reaped.
  void end_chain();

  bool running() const { return running_; }
  bool timed_out() const { return timed_out_; }
  // True when this session ended the chain with a signal.
  bool killed() const { return killed_; }
  // The wait status of the ended chain (valid once running() is false).
  int wait_status() const { return wait_status_; }
  pid_t pid() const { return pid_; }
  // Everything the chain wrote to standard output, and to standard error,
  // so far (standard error also goes on to this process's own).
  const std::string& output() const { return streams_[0].text; }
  const std::string& errors() const { return streams_[1].text; }
  MachineBlock& machine() { return *machine_; }
  const MachineBlock& machine() const { return *machine_; }

 private:
  template <typename Done>
  bool wait_until(Done done);
  bool input_waiting() const;
  // Reads the chain's output for up to wait_us and reaps the chain once it
  // has exited.
  void pump(long wait_us);
  void read_output();
  // Ends the chain because the run's time is up.
  void give_up();

  double timeout_s_;
  KeyboardLayout keyboard_layout_;
  double deadline_s_ = 0;
  MachineBlock* machine_ = nullptr;
  int machine_fd_ = -1;
  std::unique_ptr<KeyboardBuffer> keyboard_;
  // The chain's standard output and standard error: the read end of each
  // pipe, what came through it, and where it is passed on (-1: nowhere).
  struct Stream {
    int fd = -1;
    std::string text;
    int echo_fd = -1;
  };
  Stream streams_[2] = {{}, {-1, {}, STDERR_FILENO}};
  pid_t pid_ = -1;
  bool running_ = false;
  bool killed_ = false;
  bool timed_out_ = false;
  int wait_status_ = 0;
};

}  // namespace harness
}  // namespace pc
