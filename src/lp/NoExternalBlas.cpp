// lp_solve's make_lp asks for an external BLAS by a bare library name each time a model is
// made: a dlopen that searches the whole library path (about twenty system calls, and on a
// small search more time than its LPs) and that would run whatever library of that name the
// path or LD_LIBRARY_PATH offers. Only lp_solve's built-in BLAS is used: the request for a
// named library fails at once. The build links every program that links the LP layer with
// --wrap=load_BLAS, and asks for this object by name so that it is linked before lp_solve's
// archive needs it.
#include <lpsolve/lp_lib.h>

extern "C" MYBOOL __real_load_BLAS(char* libname);
extern "C" MYBOOL __wrap_load_BLAS(char* libname) {
  if (libname != nullptr) return FALSE;
  return __real_load_BLAS(nullptr);
}
