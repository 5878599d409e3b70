// Exact enumeration of the whole nondominated set of a problem whose objectives take integral
// values at every integer point.
//
// Method: a search-region scheme over local lower bounds (in the maximizing form h_i =
// TipoFO_i * f_i of every objective). The region not yet explored is the union of the boxes
// {h : h > l} of the open local lower bounds l. One subproblem takes an open bound l and an
// objective k and asks, with our branch-and-bound on the achievement LP, for the best h_k among
// the solutions with h_j >= l_j + 1 for every j != k (the bound rows of the search); the
// achievement function's reference point makes it an exact lexicographic maximization of h_k
// whose answer is nondominated. The answer is a new point (the region splits around it) or a
// known one; either way every open box inside that relaxed region whose h_k would have to beat
// the answer is empty, so one subproblem often closes several boxes at once. The box and
// objective of the largest relaxed region go first: with two objectives this is the
// epsilon-constraint sequence (one subproblem per point and one more). With three or more
// objectives, whenever few boxes are open (20 at most) one subproblem takes their union
// instead: the lexicographic maximum of one objective (each in turn) over the solutions whose
// image lies in any of them, branching first into one child per box under one incumbent bound.
// It finds a new point, with every child's own optimum met on the way, or proves every box
// empty at once; on the three-objective knapsacks this brings the count under two per point.
// Points come out in the order the subproblems find them: within a union, child by child, the
// boxes whose corner is nearest the ideal point first.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/Declaracoes.h"

namespace ternix {

struct Session;
struct Model;

struct FrontierPoint {
  vectorObj f{};  // objective values, each in its own unit and sense
  vectorX x{};    // decision variables 1..NumVars
  long lps = 0;   // LPs solved since the enumeration began, when this point was found
  double timeMs = 0;
};

struct FrontierOptions {
  double timeLimitSeconds = 0;  // 0: none; also ends the subproblem running at its next node
  // Polled between subproblems (the window's Stop, pending events); true ends the run. To end
  // the subproblem running as well, RequestStop (search/BranchAndBound.h): the request holds
  // until the caller clears it, and the cut-short subproblem reports nothing.
  std::function<bool()> stop;
  // Each new point as soon as it is found, with its 1-based index.
  std::function<void(const FrontierPoint&, int index)> onPoint;
  // After each subproblem: points so far, subproblems so far.
  std::function<void(int points, long subproblems)> onProgress;
  // For the benchmark of what reuse saves: the root solved warm from the previous root's basis
  // instead of a fresh model.
  bool warmRoot = true;
  // With three or more objectives, a union subproblem takes every open box once at most this
  // many are open (0: relaxed regions only, as with two objectives).
  int unionBoxes = 20;
};

// Unproven: a subproblem's search set aside leaves that lp_solve could not solve soundly, so the
// points found are not proven to be the whole set.
enum class FrontierEnd { Complete, Stopped, TimeLimit, Refused, Unproven };

struct FrontierResult {
  FrontierEnd end = FrontierEnd::Refused;
  std::string refusal;  // why the problem was refused (FrontierEnd::Refused)
  std::vector<FrontierPoint> points;
  long subproblems = 0;
  long lps = 0;              // LPs of every branch-and-bound
  long answeredByKnown = 0;  // subproblems whose answer was a point found before
  double timeMs = 0;
};

// "" when the objectives of m take integral values at every integer point (every variable
// binary or integer, every objective coefficient a whole number); otherwise the reason.
std::string FrontierRefusal(const Model& m);

// Enumerates the nondominated points of the installed problem within the bounds on the
// criteria in force. The bounds, the reference point and the current solution are as they
// were afterwards; the search tree is freed. A refused problem changes nothing.
FrontierResult ComputeFrontier(Session& s, const FrontierOptions& o = {});

}  // namespace ternix

namespace ternix {

// Keeps a point in the basket with the next palette colour; false when an equal objective
// vector was kept already (or the basket is out of memory).
// The colour given goes to *cor when asked.
bool KeepFrontierPoint(Session& s, const FrontierPoint& p, TColor* cor = nullptr);

}  // namespace ternix
