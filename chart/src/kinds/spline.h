// The natural cubic spline that smooths a stretch of a curve: the point
// index is the parameter (knots one apart), X and Y are splined separately,
// and the second derivatives are 0 at both ends.
#pragma once

class CXPolylineBuffer;

namespace chart {

// t^3 - t: the weight of a knot's second derivative at parameter t.
double SplineBasis(double t);
// Solves the (1, 4, 1) tridiagonal system of the spline through the
// buffer's points into its second-derivative arrays. Needs 3 points or
// more; false (nothing computed) with fewer or when memory runs out.
bool SplineSecondDerivatives(CXPolylineBuffer& buffer);

}  // namespace chart
