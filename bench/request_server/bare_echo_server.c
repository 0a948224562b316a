/* A bare echo server on a message socket, the yardstick of the request server's bench: one
 * client at a time, each with the server's own cycle (its message, the same bytes back, then the
 * client's end) and no other work. Usage: bench_bare_echo_server <socket path>. */
#define _GNU_SOURCE
#include <poll.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  struct sockaddr_un address;
  memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (strlen(argv[1]) >= sizeof address.sun_path) return 2;
  strcpy(address.sun_path, argv[1]);
  const int listener = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  unlink(argv[1]);
  if (listener < 0 || bind(listener, (const struct sockaddr*)&address, sizeof address) != 0 ||
      chmod(argv[1], 0666) != 0 || listen(listener, 64) != 0) {
    return 1;
  }
  char message[2049];
  for (;;) {
    const int client = accept4(listener, NULL, NULL, SOCK_CLOEXEC);
    if (client < 0) continue;
    struct pollfd readable = {client, POLLIN, 0};
    if (poll(&readable, 1, 2000) == 1) {
      const ssize_t n = recv(client, message, sizeof message, 0);
      if (n > 0 && send(client, message, (size_t)n, MSG_NOSIGNAL) == n &&
          poll(&readable, 1, 2000) == 1) {
        recv(client, message, sizeof message, 0);
      }
    }
    close(client);
  }
}
