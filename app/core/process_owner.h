#pragma once
// Which process owns a temporary transfer file, told so that the answer
// outlives the process. A PID is reused, so an owner is the PID with the
// process's start time, plus the boot and the system (machine and PID
// namespace) that PID belongs to: a folder may be shared with another machine
// or a container, whose processes cannot be seen from here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tandrel {

struct ProcessOwner {
    uint32_t system = 0;     // hash of the machine id and the PID namespace
    uint32_t boot = 0;       // hash of the kernel's boot id; 0 where unknown
    int pid = 0;             // as the system's PID namespace numbers it
    uint64_t startTime = 0;  // clock ticks after boot (/proc/PID/stat field 22); 0 unknown
    bool operator==(const ProcessOwner&) const = default;
};

// "ssssssss-bbbbbbbb-PID-START": system and boot in hex, PID and start time
// in decimal.
std::string ownerText(const ProcessOwner& owner);
// The owner that `text` spells exactly so; nullopt for anything else.
std::optional<ProcessOwner> parseOwnerText(std::string_view text);

// This process (worked out again in the child after a fork).
ProcessOwner thisProcess();
// The process of this system that runs under `pid` now (a zombie counts);
// nullopt when its /proc entry cannot be read.
std::optional<ProcessOwner> runningProcess(int pid);

// Whether `owner` surely runs no more: its PID is free or taken by a later
// process, or it ran before this system's last boot. An owner of another
// system, or one that cannot be seen, counts as running.
bool ownerIsGone(const ProcessOwner& owner);

}  // namespace tandrel
