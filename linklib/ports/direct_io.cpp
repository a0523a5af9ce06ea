/*
 * Wraps the x86 port instructions; on other processors permit refuses, so a caller that asks first
 * never reaches inb or outb.
 */
#include "ports/direct_io.h"

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define TANDREL_HAS_PORT_IO 1
#endif

namespace tandrel {

bool SystemIo::permit(int32_t address, int32_t count) {
#ifdef TANDREL_HAS_PORT_IO
    // Port space ends at FFFF: three registers from FFFE would end at 10001 and are refused.
    if (address < 0 || address + count > 0x10000) return false;
    return ioperm(static_cast<unsigned long>(address), static_cast<unsigned long>(count), 1) == 0;
#else
    (void)address;
    (void)count;
    return false;
#endif
}

uint8_t SystemIo::inb(uint16_t address) {
#ifdef TANDREL_HAS_PORT_IO
    return ::inb(address);
#else
    (void)address;
    return 0;
#endif
}

void SystemIo::outb(uint16_t address, uint8_t value) {
#ifdef TANDREL_HAS_PORT_IO
    ::outb(value, address);
#else
    (void)address;
    (void)value;
#endif
}

}  // namespace tandrel
