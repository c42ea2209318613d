#include "SetupClasses.h"

#include "Accessibility.h"
#include "BoardHighlight.h"
#include "BoardImage.h"
#include "Jumpers.h"
#include "RadioPanel.h"
#include "SetupSupporter.h"
#include "toolkit/LayoutLoader.h"
#include "toolkit/StandardControls.h"

void registerSetupControls(LayoutLoader& loader)
{
    registerStandardControls(loader);
    loader.registerClass<TTwoJumper>("TTwoJumper");
    loader.registerClass<TThreeJumper>("TThreeJumper");
    loader.registerClass<TRadioPanel>("TRadioPanel");
    loader.registerClass<TBoardImage>("TBoardImage");
    loader.registerClass<TBoardHighlight>("TBoardHighlight");
    loader.registerClass<TSetupSupporter>("TSetupSupporter");
    loader.registerEvent<TPCIEvent>("QObject* Sender, int CardIndex");
    loader.registerEvent<TCalibEvent>("QObject* Sender, quint8 Channel, bool& ItsAllBad");
    installSetupAccessibility();
}
