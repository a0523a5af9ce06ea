#pragma once
// One user command at a time. A command of the main window (a menu item, a
// context-menu item, a key, a click that lists a folder) runs inside a
// Scope; while one runs, or while a request or an order holds the link
// (LinkBusy), a new command is refused at once rather than started inside
// the first one's waits.

namespace tandrel {

struct AppState;

class CommandGuard {
  public:
    explicit CommandGuard(AppState& state) : m_state(state) {}
    CommandGuard(const CommandGuard&) = delete;
    CommandGuard& operator=(const CommandGuard&) = delete;

    // Whether a new command may start now.
    bool idle() const;
    // Whether a command of the window is running.
    bool running() const { return m_running; }

    // Starts a command when the guard is idle: for its length the command
    // runs and LinkBusy is set (it was clear, or the guard would not have
    // been idle). A refused scope holds nothing; test it before the work:
    //     CommandGuard::Scope command(guard);
    //     if (!command) return;
    class Scope {
      public:
        explicit Scope(CommandGuard& guard);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        explicit operator bool() const { return m_entered; }

      private:
        CommandGuard& m_guard;
        bool m_entered;
    };

  private:
    AppState& m_state;
    bool m_running = false;
};

}  // namespace tandrel
