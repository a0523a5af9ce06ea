#pragma once
// One attached end of a virtual cable file: the open file, its shared
// mapping and the lock that makes the end ours.
//
// Ownership uses open-file-description locks (F_OFD_SETLK) on the end's
// ownership byte. They conflict with the classic F_SETLK locks other tools
// take, vanish when the process dies, and belong to this end's own
// descriptor, so two ends of one cable can live in one process (and the
// same end twice is refused) without one close dropping the other's lock.

#include <cstdint>
#include <memory>
#include <string>

#include "ports/cable_layout.h"

namespace tandrel {

class CableEnd {
  public:
    // Attaches to `end` (A, B, or Any: A, else B) of the cable file at
    // `path`, creating the file when it is missing. Returns 0, or a Windows
    // error number with `message` saying why: 32 the end is taken, 13 the
    // file is not a cable file (it is left untouched), else the system's.
    static int attach(const std::string& path, cable::End end, std::unique_ptr<CableEnd>& result,
                      std::string& message);

    // A clean detach: our data register goes quiet, then the lock is released.
    ~CableEnd();
    CableEnd(const CableEnd&) = delete;
    CableEnd& operator=(const CableEnd&) = delete;

    cable::End end() const { return m_end; }
    char endLetter() const { return m_end == cable::End::A ? 'A' : 'B'; }
    const std::string& path() const { return m_path; }

    uint8_t* dataRegister() const { return m_map + cable::DataOffset + index(); }
    uint8_t* controlRegister() const { return m_map + cable::ControlOffset + index(); }
    const uint8_t* peerDataRegister() const { return m_map + cable::DataOffset + 1 - index(); }

  private:
    CableEnd(std::string path, int fd, uint8_t* map, cable::End end);
    size_t index() const { return static_cast<size_t>(m_end); }

    std::string m_path;
    int m_fd;
    uint8_t* m_map;
    cable::End m_end;
};

// The folder of bare cable names: $XDG_RUNTIME_DIR, else /dev/shm, else the
// temporary folder.
std::string defaultCableFolder();

// A bare name lives in the default folder; a name with a slash is a path.
std::string cablePath(const std::string& name);

}  // namespace tandrel
