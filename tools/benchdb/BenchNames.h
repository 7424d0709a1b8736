#pragma once
// Texts that look like a real workshop's: people and companies, phones and
// addresses of one city, plates, VINs, makes and models, labour items and
// parts. Everything comes from the caller's random numbers.

#include "tools/benchdb/BenchRandom.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qbenchdb {

struct MakeText {
    QString make;
    QStringList series;
    double priceFactor;   // dearer parts for dearer makes
};

struct LabourText {
    QString name;
    int itemType;          // index into ItemTypes()
    double hours;
};

struct PartText {
    QString name;
    QString unit;
    int partType;          // index into PartTypes()
    double basePrice;
    int lineQuantity;      // what one repair usually takes
};

class BenchNames {
public:
    static QString PersonName(BenchRandom& rnd);
    static QString CompanyName(BenchRandom& rnd);
    static QString Mobile(BenchRandom& rnd);
    static QString Phone(BenchRandom& rnd);
    static QString Address(BenchRandom& rnd);
    static QString Plate(BenchRandom& rnd);
    static QString Vin(BenchRandom& rnd);
    static QString EngineNumber(BenchRandom& rnd);

    static const std::vector<MakeText>& Makes();
    static QString ModelVariant(BenchRandom& rnd);
    static const QStringList& Colours();
    static const QStringList& AutoTypes();
    static const QStringList& RepairTypes();
    static const QStringList& ItemTypes();
    static const QStringList& WorkTypes();
    static const QStringList& PartTypes();
    static const QStringList& Producers();
    static const QStringList& Faults();
    static const QStringList& OtherCosts();
    static const QStringList& SupplierWords();
    static const QStringList& VisitTexts();

    // A labour item of the workshop's list (distinct for distinct index).
    static LabourText Labour(int index);
    static int LabourCount();
    // A part kind (component) and a position word for its name.
    static const std::vector<PartText>& PartKinds();
    static QString PartPosition(BenchRandom& rnd, const PartText& kind);
};

} // namespace qbenchdb
