/*
 * Maps a closing's layout text to the factory that makes its ECD or ECF generator. Two templates
 * supply the factories: makeEcd is instantiated per screen class, makeEcf per layout number.
 * withKnownLayouts fills both tables; a caller then looks up the text, tests the pointer for null
 * and calls the factory with a connection and a parent.
 */
#include "ClosingGenerators.h"

#include "TF_ApuracaoContabilDetalhe.h"
#include "ecd/TF_ExportacaoECD_30.h"
#include "ecd/TF_ExportacaoECD_40.h"
#include "ecd/TF_ExportacaoECD_50.h"
#include "ecd/TF_ExportacaoECD_60.h"
#include "ecd/TF_ExportacaoECD_70.h"
#include "ecd/TF_ExportacaoECD_80.h"
#include "ecd/TF_ExportacaoECD_90.h"
#include "ecd/TF_exportacaoECD.h"
#include "ecf/TF_ExportacaoECF_9.h"

namespace norva::closing {

namespace {

// Every ECD generator screen is filled from the closing the same way.
template <typename Screen>
std::unique_ptr<QDialog> makeEcd(db::Connection& connection, QWidget* parent,
                                 const EcdHandover& handover)
{
    auto screen = std::make_unique<Screen>(connection, parent);
    // Each Screen takes the Closing type nested in the 9.00 screen, so a new screen class needs a
    // fillFromClosing that accepts it, and a setOnWritten.
    ecd::TF_ExportacaoECD_90::Closing closing;
    closing.id = handover.closingId;
    closing.company = handover.company;
    closing.initialDate = handover.start;
    closing.finalDate = handover.end;
    closing.target = handover.target;
    closing.finality = handover.finality;
    closing.ecdType = handover.ecdType;
    closing.scpCode = handover.scpCode;
    closing.replacedHash = handover.replacedHash;
    screen->fillFromClosing(closing);
    screen->setOnWritten(handover.written);
    return screen;
}

// The closing detail that opens the generator lends it its progress window and its storing of
// the written file. Every layout is the one engine's.
template <int Layout>
std::unique_ptr<EcfFileGenerator> makeEcf(db::Connection& connection, QWidget* parent)
{
    // The result of byNumber is dereferenced untested, so a Layout instantiated below must be one
    // that EcfLayout knows.
    auto generator = std::make_unique<ecf::TF_ExportacaoECF_9>(connection, parent,
                                                               *ecf::EcfLayout::byNumber(Layout));
    // With a null parent, or one of another class, both hooks stay unset and the generator is
    // still returned. The lambdas hold the bare detail pointer, so they must not run after the
    // detail is destroyed.
    if (auto* detail = dynamic_cast<TF_ApuracaoContabilDetalhe*>(parent)) {
        generator->setMostraMensagem([detail](bool ativa, const QString& tipoArquivo) {
            detail->mostraMensagem(ativa, tipoArquivo);
        });
        generator->setGravaArquivoECF([detail] { detail->GravaArquivoECF(); });
    }
    return generator;
}

} // namespace

ClosingGenerators ClosingGenerators::withKnownLayouts()
{
    // The keys are compared as exact text: "9.00" finds an ECD maker, while "9" or "0009" finds
    // none in that table.
    ClosingGenerators generators;
    generators.registerEcd(QStringLiteral("1.00"), makeEcd<ecd::TF_exportacaoECD>);
    generators.registerEcd(QStringLiteral("3.00"), makeEcd<ecd::TF_ExportacaoECD_30>);
    generators.registerEcd(QStringLiteral("4.00"), makeEcd<ecd::TF_ExportacaoECD_40>);
    generators.registerEcd(QStringLiteral("5.00"), makeEcd<ecd::TF_ExportacaoECD_50>);
    generators.registerEcd(QStringLiteral("6.00"), makeEcd<ecd::TF_ExportacaoECD_60>);
    generators.registerEcd(QStringLiteral("7.00"), makeEcd<ecd::TF_ExportacaoECD_70>);
    generators.registerEcd(QStringLiteral("8.00"), makeEcd<ecd::TF_ExportacaoECD_80>);
    generators.registerEcd(QStringLiteral("9.00"), makeEcd<ecd::TF_ExportacaoECD_90>);
    generators.registerEcf(QStringLiteral("0001"), makeEcf<1>);
    generators.registerEcf(QStringLiteral("0002"), makeEcf<2>);
    generators.registerEcf(QStringLiteral("0003"), makeEcf<3>);
    generators.registerEcf(QStringLiteral("0004"), makeEcf<4>);
    generators.registerEcf(QStringLiteral("0005"), makeEcf<5>);
    generators.registerEcf(QStringLiteral("0006"), makeEcf<6>);
    generators.registerEcf(QStringLiteral("0007"), makeEcf<7>);
    generators.registerEcf(QStringLiteral("0008"), makeEcf<8>);
    generators.registerEcf(QStringLiteral("0009"), makeEcf<9>);
    return generators;
}

void ClosingGenerators::registerEcd(const QString& version, EcdFactory factory)
{
    // An empty factory takes the entry out instead of being stored, so a pointer from ecd() leads
    // to something callable. Registering a version again replaces its maker.
    if (factory)
        m_ecd.insert(version, std::move(factory));
    else
        m_ecd.remove(version);
}

void ClosingGenerators::registerEcf(const QString& version, EcfFactory factory)
{
    if (factory)
        m_ecf.insert(version, std::move(factory));
    else
        m_ecf.remove(version);
}

const ClosingGenerators::EcdFactory* ClosingGenerators::ecd(const QString& version) const
{
    const auto it = m_ecd.constFind(version);
    // The pointer leads into the hash itself: use it before the table is changed or destroyed.
    return it == m_ecd.constEnd() ? nullptr : &it.value();
}

const ClosingGenerators::EcfFactory* ClosingGenerators::ecf(const QString& version) const
{
    const auto it = m_ecf.constFind(version);
    return it == m_ecf.constEnd() ? nullptr : &it.value();
}

} // namespace norva::closing
