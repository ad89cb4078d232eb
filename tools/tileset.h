#pragma once

#include "model/daruziziparameters.h"
#include "model/scenetriangle.h"
#include "sun/sundirections.h"
#include "tools/tiling.h"

#include <QString>

#include <vector>

// A folder of tiles: one ordinary model file per tile, "tile-N.txt", and the manifest
// "tiles.json" that maps each tile's analysed triangles back to the whole model. A tile's run
// writes its points beside it as "tile-N.csv".

inline constexpr char manifestName[] = "tiles.json";

QString tileName(std::size_t tile);

// Writes the tile models and then the manifest into folder (created when missing). Each tile
// model has the whole model's header and setting lines, its analysed triangles as analysed
// face lines and its surroundings as plain face lines, one line per face of the whole model,
// corners written so that they read back bit for bit. Returns false, with the reason, when a
// file cannot be written.
bool writeTileSet(const QString& modelPath, const SceneStore& store, const std::vector<Tile>& tiles,
                  double sizeMetres, const QString& folder, QString& error);

struct TilingInput {
    DaruziziParameters parameters;
    SceneStore store;
    SunDirectionTable sunDirections; // of the standard day at the site
};

// Reads the model as the program does (whatever its extent) and builds the standard day's sun
// table. Messages go to standard error; returns a status (0 success).
int readForTiling(const QString& modelPath, TilingInput& input);

// readForTiling, then the tile set of squares sizeMetres wide with the whole shadow reach.
// Prints each tile's command line; failures go to standard error. Returns a status.
int splitModel(const QString& modelPath, double sizeMetres, const QString& folder);

// Gathers the tiles' points into the whole model's points file (the columns and order of a
// whole run, triangle and face indices of the whole model) and a JSON summary; either path
// may be empty. Returns false, naming the tile, when a tile's points are missing or unreadable.
bool mergeTiles(const QString& folder, const QString& pointsPath, const QString& summaryPath,
                QString& error);
