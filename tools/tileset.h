#pragma once

#include "model/scenetriangle.h"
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

// Reads the model as the program does, builds the standard day's sun table and writes the
// tile set of squares sizeMetres wide. Progress messages and failures go to standard error;
// returns a status (0 success).
int splitModel(const QString& modelPath, double sizeMetres, const QString& folder);

// Gathers the tiles' points into the whole model's points file (the columns and order of a
// whole run, triangle and face indices of the whole model) and a JSON summary; either path
// may be empty. Returns false, naming the tile, when a tile's points are missing or unreadable.
bool mergeTiles(const QString& folder, const QString& pointsPath, const QString& summaryPath,
                QString& error);
