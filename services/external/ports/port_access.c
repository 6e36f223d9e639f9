/* The port-access library: Out32 and Inp32 on the machine's I/O ports, through ioperm and
   outb/inb where the processor has I/O ports and the process may use them, else /dev/port. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define HAVE_PORT_INSTRUCTIONS 1
#endif

#define EXPORT __attribute__((visibility("default")))

/* Ports 0 to 1023 are the ones a program may name (the interpreter allows 0 to 1000). */
enum { Port_Count = 1024 };

/* How the ports are reached, decided on first use: 0 not yet, 1 instructions, 2 /dev/port,
   -1 not at all (no privilege: root or CAP_SYS_RAWIO is needed). */
static int method = 0;
static int dev_port = -1;

static void Open_Ports(void) {
  if (method != 0) return;
#ifdef HAVE_PORT_INSTRUCTIONS
  if (ioperm(0, Port_Count, 1) == 0) {
    method = 1;
    return;
  }
#endif
  dev_port = open("/dev/port", O_RDWR | O_CLOEXEC);
  method = dev_port >= 0 ? 2 : -1;
}

/* Nonzero when the ports can be reached. The interpreter asks this before using the other
   exports and reports the library as not ready otherwise. */
EXPORT int32_t Port_Access_Open(void) {
  Open_Ports();
  return method > 0;
}

EXPORT void Out32(int32_t port, int32_t value) {
  Open_Ports();
  if (port < 0 || port >= Port_Count) return;
  const unsigned char byte = (unsigned char)value;
#ifdef HAVE_PORT_INSTRUCTIONS
  if (method == 1) {
    outb(byte, (unsigned short)port);
    return;
  }
#endif
  if (method == 2) (void)!pwrite(dev_port, &byte, 1, port);
}

EXPORT int32_t Inp32(int32_t port) {
  Open_Ports();
  if (port < 0 || port >= Port_Count) return 0;
#ifdef HAVE_PORT_INSTRUCTIONS
  if (method == 1) return inb((unsigned short)port);
#endif
  unsigned char byte = 0;
  if (method == 2 && pread(dev_port, &byte, 1, port) == 1) return byte;
  return 0;
}
