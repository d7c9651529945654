// The current user coordinate system as a matrix.
#pragma once

#include "host/db/errorstatus.h"
#include "host/ge/matrix.h"

// The matrix taking user coordinates to world coordinates: its columns are the UCS x, y
// and z axes and its origin. Acad::eOk.
Acad::ErrorStatus acedGetCurrentUCS(AcGeMatrix3d& mat);
// Makes the coordinate system of the matrix (origin and x and y axes, normalised) the
// current UCS. eInvalidInput, UCS unchanged, when the x and y axes are zero or parallel.
Acad::ErrorStatus acedSetCurrentUCS(const AcGeMatrix3d& mat);
