#pragma once
// The C interface of the port link library TDLink32.
//
// Every argument and result is 32 bits wide, except that on x86-64 an address
// (a text area, a result variable, an argument list) is pointer-sized. The
// driver flag selects how registers are reached: -1 the driver path (the port
// map of TDLINK_PORTS: virtual cables and ppdev ports), 0 direct I/O
// instructions (ioperm; without the privilege reads give 0 and writes do
// nothing), any other value makes the call do nothing. Port maps, the fault
// knob TDLINK_FAULTS and the tools are described in linklib/README.md.
//
// The workers keep their values per call, so two threads may run blocks on
// two port addresses at once.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TDLINK_EXPORT __attribute__((visibility("default")))

// The largest block text, and the per-block budget of tick changes.
#define TDLINK_MAX_BLOCK 52021
#define TDLINK_BLOCK_TICKS 156

// Block status values.
#define TDLINK_OK 0
#define TDLINK_TIMEOUT 1
#define TDLINK_DAMAGED 2
#define TDLINK_BUDGET 3

// The argument list a block worker is handed: code (or the address of the
// code variable when receiving), length (or its address), text address,
// timeout, port address, status address.
typedef struct TdLinkArgs {  // NOLINT(modernize-use-using): C callers include this
    intptr_t code;
    intptr_t length;
    intptr_t text;
    int32_t timeout;
    int32_t port;
    intptr_t status;
} TdLinkArgs;

// Reads one register; the byte in the low 8 bits on the direct path.
TDLINK_EXPORT int32_t INP32(int32_t port, int32_t driverFlag);
// Writes one register (the low 8 bits on the direct path).
TDLINK_EXPORT void OUT32(int32_t port, int32_t value, int32_t driverFlag);
// Returns its argument unchanged: handed a variable's address, it yields it.
TDLINK_EXPORT intptr_t ARGPTR(intptr_t argument);

// Sends one block; the status is written as 16 bits through `status`.
TDLINK_EXPORT void SENDBLOCK32(int32_t code, int32_t length, const char* text, int32_t driverFlag,
                               int32_t timeout, int32_t port, int16_t* status);
// Receives one block into `text` (at least 52021 bytes); code, length and
// status are written as 32 bits each. A code or length that never arrived
// is written as 0.
TDLINK_EXPORT void RCVEBLOCK32(int32_t* code, int32_t* length, char* text, int32_t driverFlag,
                               int32_t timeout, int32_t port, int32_t* status);
// Makes the port at base address `port` ready now instead of at its first
// use: opens the device behind it (a cable end, a ppdev port) or asks for
// the port instructions' permission. Returns 0, or a Windows error number
// with the reason in `message` (up to `size` bytes with the NUL), so that a
// program can tell its user at once that a cable end is taken.
TDLINK_EXPORT int32_t OPENPORT32(int32_t port, int32_t driverFlag, char* message, int32_t size);
// The send worker itself on the processor's port instructions (direct
// path); the second argument is ignored. Returns 0.
TDLINK_EXPORT int32_t SENDBLK32(const TdLinkArgs* args, int32_t unused);

// Message box icons, as Windows numbers them.
#define TDLINK_BOX_PLAIN 0
#define TDLINK_BOX_EXCLAMATION 48

// Writes the four bytes at `value` as the double-word value `valueName` of
// the existing key `keyPath` ("HKEY_LOCAL_MACHINE\System\..."). Returns -1
// when written, else 0 after a message box saying why. The registry is one
// REGEDIT4 file per root key: HKEY_CURRENT_USER.reg in
// $XDG_CONFIG_HOME/tandrel, the others in TANDREL_SYSCONFDIR (default
// /etc/tandrel).
TDLINK_EXPORT int32_t WRITEREGVALUE(const char* keyPath, const char* valueName, const void* value);

// Shows the library's message boxes: title, text and icon (TDLINK_BOX_*).
// Without a handler (or after a null one) a box goes to standard error as
// "title: text".
// NOLINTNEXTLINE(modernize-use-using): C callers include this
typedef void (*TdLinkBoxHandler)(const char* title, const char* text, int icon);
TDLINK_EXPORT void TDLINK_SETBOXHANDLER(TdLinkBoxHandler handler);

#ifdef __cplusplus
}
#endif
