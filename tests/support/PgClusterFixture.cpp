// The PostgreSQL cluster one ctest run shares:
//   pg_cluster_fixture start <facts file>   starts it and writes its connection facts
//   pg_cluster_fixture stop <facts file>    stops and removes it
// The cluster belongs to the process that runs "start" (ctest): should that end without the
// stop, the next cluster a test starts removes it.
#include <unistd.h>

#include <iostream>
#include <stdexcept>
#include <string>

#include "PgCluster.h"

int main(int argc, char** argv) {
  using pentra::test::PgCluster;
  const std::string command = argc == 3 ? argv[1] : "";
  try {
    if (command == "start") {
      PgCluster cluster;
      cluster.Share(argv[2], getppid());
      return 0;
    }
    if (command == "stop") {
      PgCluster::StopShared(argv[2]);
      return 0;
    }
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  std::cerr << "usage: pg_cluster_fixture start|stop <facts file>\n";
  return 2;
}
