// libFuzzer target: any bytes as a model file, read and prepared as the program does. Reading
// and preparing must end with a status, without a memory error, undefined behaviour or hang.
#include "app/preparation.h"
#include "model/modelreader.h"
#include "model/status.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace
{

// Models of millions of pieces are legal but take seconds each; refused at this size they take
// the same path in a millisecond, and the fuzzer goes on exploring.
constexpr long long fuzzedTriangleLimit = 5000;

class QuietProgress final : public Progress
{
public:
    void stage(const QString&, const QString&, int) override {}
    void advance(int) override {}
    void message(const QString&, const QString&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer model(&bytes);
    model.open(QIODevice::ReadOnly);
    DaruziziParameters parameters;
    SceneStore store;
    if (readModel(model, parameters, store, nullptr, fuzzedTriangleLimit) != Status::ok) return 0;
    QuietProgress progress;
    SunDirectionTable sunDirections;
    prepareAnalysis(parameters, store, sunDirections, progress);
    return 0;
}
