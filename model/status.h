#pragma once

// Status values of the stages; 0 is success. The program exits with the status as its code,
// so every value keeps a non-zero low byte (a POSIX exit status keeps only 8 bits).
namespace Status
{
constexpr int ok = 0;
constexpr int unreadableModel = 1;      // no cmd.txt, or the model file cannot be opened
constexpr int noSampleSpacing = 2;      // the model file has no "least_span" line
constexpr int noAnalysedTriangle = 3;   // nothing to analyse
constexpr int noTimeStep = 4;           // the sampling interval is longer than the window
constexpr int tooManyTriangles = 5;     // more than the item buffers can tell apart
constexpr int unknownSite = 6;          // a listed site whose indices name no city
constexpr int noOpenGL = 7;             // no OpenGL context for the item buffers
constexpr int outputNotWritten = 8;     // an output file could not be written
constexpr int modelTooLarge = 28;       // model radius above 28000 units (1000 m)
constexpr int siteOutOfRange = 7485003; // user site beyond +-90 / +-180; exits as 75
} // namespace Status
