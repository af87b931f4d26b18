#include "drive/solver.h"

#include <stdexcept>

namespace pelmora {

int Solve(Driver&, int) { throw std::runtime_error("no board or chapter is being played"); }

}  // namespace pelmora
