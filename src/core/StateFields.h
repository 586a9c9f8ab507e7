/*
 * Keeps the single-value game state as one macro list, so that a field is added, retyped or given
 * another starting value in one place and its users follow. A user defines X to turn the four
 * columns into what it needs, for example a member with its initial value, and ignores the columns
 * it has no use for. The scheduler, the screen refresh and the named operations then all work on
 * the same controller members. Names matter outside the code as well, because the console finds
 * fields by them. Word lists come from functions, declared ahead of the table that calls them.
 */
#pragma once
// Every value field of the game state, declared once. From this table come the members of
// GameController and their initial values, the saved record, the fields a loaded game takes back,
// and the console's get/set by name.
//
//   X(type, name, initial value, kind)
//   kind: Restored  - saved, and taken back by loading
//         SavedOnly - saved to keep the record's shape; loading leaves the fresh value
//         NotSaved  - private working values
//
// Lists of records (chips, stocks, projects) are declared beside the table in GameController.h.
#include <cstdint>
#include <string>
#include <vector>

using StringList = std::vector<std::string>;
using DoubleList = std::vector<double>;

// Fields that work together need the same kind. fastStep() adds clips - prevClips to clipRateTemp,
// so if clips came back as 5000 and prevClips started at 0, the next step would count 5000 clips
// as just made; both are therefore Restored. The kind also decides whose value wins after a load:
// factoryRate is Restored and comes from the save, while probeHazBaseRate is SavedOnly, so a new
// value in the table reaches old saves too. Switching between Restored and SavedOnly leaves the
// record's contents alone; switching to or from NotSaved changes them.
enum class FieldKind { Restored, SavedOnly, NotSaved };

// Initial value of the field oneToTen, which holds the words for 0 to 9 despite the name. A reader
// indexes it with the digit itself and must keep the index below 10. The field is SavedOnly, so
// after a load the words are those made by this function and not those in the record; editing the
// list therefore takes effect in existing games as well.
StringList numberWordsOneToTen();
// Initial value of the field elevenToNineteen, which starts at ten. Together with oneToTen it
// covers 0 to 19, the numbers whose English words aren't put together from a tens word and a unit:
// 7 is entry 7 of the first list, and 17, less ten, is entry 7 of this one.
StringList numberWordsElevenToNineteen();
// Initial value of the field multipleOfTen, indexed by the tens digit. A number such as 86 splits
// into 8 and 6, giving "eighty" here and "six" in oneToTen. The list has a word only from 20 up;
// below that the other two lists apply, so a reader has to treat numbers under 20 first. A tens
// digit of 0 or 1 is a valid index but yields no word.
StringList numberWordsMultipleOfTen();
// Initial value of the field placeValue, indexed by the position of a three-digit group counted
// from the right. In 5,000,000 the 5 is group 2, and entry 2 is " million ", with its blanks
// included; the lowest group is entry 0 and adds nothing. The last valid index is 100, so a reader
// must bound the group number: the largest double has 309 digits, which makes 103 groups and would
// ask for entry 102.
StringList numberWordsPlaceValue();
// Initial value of the field choiceANames. An index drawn for a game must be used for this list
// and for payoffChoiceBNames() alike, and must stay below 17, the length of both. As a SavedOnly
// field it keeps the words of this function after a load, so the list can be edited without
// touching saved games.
StringList payoffChoiceANames();
// Initial value of the field choiceBNames, the second move of each pair. At index 5, for instance,
// "raise_price" in the first list meets "lower_price" here. Since the two lists are separate
// fields and nothing in the table ties their lengths together, an entry added to one needs its
// partner added to the other at the same position.
StringList payoffChoiceBNames();

// A comma outside parentheses splits macro arguments, so a braced list of words can't stand in a
// row; a function call or an empty {} can. Rows are joined by backslashes, and a // comment would
// swallow the fields after it, hence the block comments. Members follow the order of the rows.
// Flags are mostly doubles that the code compares with 0 or 1, so other values may match neither
// branch. The float rows are deliberate: timer and slowTimer depend on 32-bit rounding, and as
// doubles they could give a frame a different number of steps.
#define ORVANDEL_STATE_FIELDS(X)                                              \
    /* clip production, price and sales */                                    \
    X(double, clips, 0, Restored)                                             \
    X(double, unusedClips, 0, Restored)                                       \
    X(double, unsoldClips, 0, Restored)                                       \
    X(double, funds, 0, Restored)                                             \
    X(double, margin, 0.25, Restored)                                         \
    X(double, demand, 5, Restored)                                            \
    X(double, demandBoost, 1, Restored)                                       \
    X(double, marketing, 1, Restored)                                         \
    X(double, marketingLvl, 1, Restored)                                      \
    X(double, marketingEffectiveness, 1, Restored)                            \
    X(double, adCost, 100, Restored)                                          \
    X(double, clipsSold, 0, Restored)                                         \
    X(double, transaction, 1, Restored)                                       \
    X(double, income, 0, SavedOnly)                                           \
    X(double, finalClips, 0, Restored)                                        \
    X(bool, doublePaperclipHappened, false, Restored)                         \
    X(double, x, 0, Restored)                                                 \
    /* clip rate */                                                           \
    X(double, clipRate, 0, Restored)                                          \
    X(double, clipRateTemp, 0, Restored)                                      \
    X(double, prevClips, 0, Restored)                                         \
    X(double, clipRateTracker, 0, Restored)                                   \
    X(double, clipmakerRate, 0, Restored)                                     \
    /* wire */                                                                \
    X(double, wire, 1000, Restored)                                           \
    X(double, wireCost, 20, Restored)                                         \
    X(double, wireBasePrice, 20, Restored)                                    \
    X(double, wirePriceCounter, 0, Restored)                                  \
    X(double, wirePriceTimer, 0, Restored)                                    \
    X(double, wireSupply, 1000, Restored)                                     \
    X(double, wirePurchase, 0, Restored)                                      \
    X(double, wireBuyerFlag, 0, Restored)                                     \
    X(double, wireBuyerStatus, 1, Restored)                                   \
    X(int32_t, wireMessageCounter, 0, SavedOnly)                              \
    X(double, nanoWire, 0, Restored)                                          \
    X(double, wirePriceTier, 0, SavedOnly)                                    \
    /* AutoClippers and MegaClippers */                                       \
    X(double, clipmakerLevel, 0, Restored)                                    \
    X(double, clipperCost, 5, Restored)                                       \
    X(double, clipperBoost, 1, Restored)                                      \
    X(double, autoClipperFlag, 0, Restored)                                   \
    X(double, megaClipperFlag, 0, Restored)                                   \
    X(double, megaClipperLevel, 0, Restored)                                  \
    X(double, megaClipperCost, 500, Restored)                                 \
    X(double, megaClipperBoost, 1, Restored)                                  \
    X(double, clipmakerLevel2, 0, SavedOnly)                                  \
    X(double, clippperCost, 5, Restored)                                      \
    /* revenue statistics */                                                  \
    X(double, avgRev, 0, Restored)                                            \
    X(DoubleList, incomeTracker, {}, SavedOnly)                               \
    X(double, revPerSecFlag, 0, Restored)                                     \
    X(double, incomeThen, 0, NotSaved)                                        \
    X(double, incomeNow, 0, NotSaved)                                         \
    X(double, incomeLastSecond, 0, NotSaved)                                  \
    X(double, sum, 0, NotSaved)                                               \
    X(double, trueAvgRev, 0, NotSaved)                                        \
    X(double, avgSales, 0, NotSaved)                                          \
    /* computing: trust, processors, memory, operations, creativity */        \
    X(double, trust, 2, Restored)                                             \
    X(double, nextTrust, 3000, Restored)                                      \
    X(double, fib1, 2, Restored)                                              \
    X(double, fib2, 3, Restored)                                              \
    X(double, trustFlag, 1, Restored)                                         \
    X(double, processors, 1, Restored)                                        \
    X(double, processorsArtifactAdd2, 0, SavedOnly)                           \
    X(double, memory, 1, Restored)                                            \
    X(double, operations, 0, Restored)                                        \
    X(double, standardOps, 0, Restored)                                       \
    X(double, tempOps, 0, Restored)                                           \
    X(double, opFade, 0, Restored)                                            \
    X(double, opFadeTimer, 0, SavedOnly)                                      \
    X(double, opFadeDelay, 800, SavedOnly)                                    \
    X(double, creativity, 0, Restored)                                        \
    X(bool, creativityOn, false, Restored)                                    \
    X(double, creativitySpeed, 1, Restored)                                   \
    X(double, creativitySpeed2, 0, SavedOnly)                                 \
    X(double, creativityCounter, 0, Restored)                                 \
    X(double, compFlag, 0, Restored)                                          \
    X(double, projectsFlag, 0, Restored)                                      \
    X(bool, safetyProjectOn, false, Restored)                                 \
    X(double, boostLvl, 0, Restored)                                          \
    X(bool, doubleCreativityHappened, false, Restored)                        \
    /* quantum computing */                                                   \
    X(double, qFlag, 0, Restored)                                             \
    X(double, qClock, 0, Restored)                                            \
    X(double, qChipCost, 10000, Restored)                                     \
    X(double, nextQchip, 0, Restored)                                         \
    X(double, qFade, 1, Restored)                                             \
    /* progress, phases and universes */                                      \
    X(double, ticks, 0, Restored)                                             \
    X(double, milestoneFlag, 0, Restored)                                     \
    X(double, artifactFlag, 0, SavedOnly)                                     \
    X(double, humanFlag, 1, Restored)                                         \
    X(double, spaceFlag, 0, Restored)                                         \
    X(double, prestigeU, 0, SavedOnly)                                        \
    X(double, prestigeS, 0, SavedOnly)                                        \
    X(double, tothFlag, 0, Restored)                                          \
    X(double, bribe, 1000000, Restored)                                       \
    X(double, threnodyCost, 50000, Restored)                                  \
    /* the last battle lost; the combat record restores one of its own */     \
    X(std::string, threnodyTitle, "Durenstein 1", SavedOnly)                  \
    X(bool, threnodyLoadedBool, false, SavedOnly)                             \
    X(double, driftKingMessageCost, 1, Restored)                              \
    X(double, elapsedTime, 0, Restored)                                       \
    X(double, resetFlag, 2, SavedOnly)                                        \
    X(double, creationFlag, 0, Restored)                                      \
    X(double, testFlag, 0, Restored)                                          \
    X(double, egoFlag, 0, Restored)                                           \
    X(double, blinkCounter, 0, Restored)                                      \
    X(double, longBlinkCounter, 0, SavedOnly)                                 \
    /* investment engine */                                                   \
    X(double, investmentEngineFlag, 0, Restored)                              \
    X(double, bankroll, 0, Restored)                                          \
    X(int32_t, portfolioSize, 0, Restored)                                    \
    X(int32_t, stockID, 0, Restored)                                          \
    X(double, secTotal, 0, Restored)                                          \
    X(double, portTotal, 0, Restored)                                         \
    X(double, sellDelay, 0, Restored)                                         \
    X(double, riskiness, 5, Restored)                                         \
    X(double, maxPort, 5, Restored)                                           \
    X(double, m, 0, Restored)                                                 \
    X(double, investLevel, 0, Restored)                                       \
    X(double, investUpgradeCost, 100, Restored)                               \
    X(double, stockGainThreshold, 0.5, Restored)                              \
    X(double, ledger, 0, Restored)                                            \
    X(double, stockReportCounter, 0, Restored)                                \
    X(StringList, alphabet, {}, SavedOnly)                                    \
    X(bool, doubleDepositHappened, false, Restored)                           \
    X(bool, doubleWithdrawalHappened, false, Restored)                        \
    X(float, stockTimer1, 0.0f, NotSaved)                                     \
    X(float, stockTimer2, 0.0f, NotSaved)                                     \
    X(float, redrawStockTimer, 0.0f, SavedOnly)                               \
    /* strategic modelling */                                                 \
    X(double, strategyEngineFlag, 0, Restored)                                \
    X(double, yomi, 0, Restored)                                              \
    X(double, yomiBoost, 1, Restored)                                         \
    X(double, tourneyCost, 1000, Restored)                                    \
    X(double, tourneyLvl, 1, Restored)                                        \
    X(double, autoTourneyFlag, 0, Restored)                                   \
    X(double, autoTourneyStatus, 1, Restored)                                 \
    X(StringList, choiceANames, payoffChoiceANames(), SavedOnly)              \
    X(StringList, choiceBNames, payoffChoiceBNames(), SavedOnly)              \
    X(int32_t, stratCounter, 0, Restored)                                     \
    X(double, pick, 10, Restored)                                             \
    X(double, hMove, 1, Restored)                                             \
    X(double, vMove, 1, Restored)                                             \
    X(double, hMovePrev, 1, Restored)                                         \
    X(double, vMovePrev, 1, Restored)                                         \
    X(double, aa, 0, Restored)                                                \
    X(double, ab, 0, Restored)                                                \
    X(double, ba, 0, Restored)                                                \
    X(double, bb, 0, Restored)                                                \
    X(int32_t, hNumber, 0, SavedOnly)                                         \
    X(int32_t, vNumber, 0, SavedOnly)                                         \
    X(double, roundNum, 0, Restored)                                          \
    X(double, rounds, 0, Restored)                                            \
    X(double, currentRound, 0, Restored)                                      \
    X(double, rCounter, 0, Restored)                                          \
    X(double, tourneyInProg, 0, Restored)                                     \
    X(double, winnerPtr, 0, Restored)                                         \
    X(double, placeScore, 0, SavedOnly)                                       \
    X(double, showScore, 0, SavedOnly)                                        \
    X(double, high, 0, Restored)                                              \
    X(int32_t, resultsFlag, 0, Restored)                                      \
    X(double, resultsTimer, 0, Restored)                                      \
    X(bool, doubleYomiHappened, false, Restored)                              \
    X(float, stratTimer, 0.0f, SavedOnly)                                     \
    /* Earth: factories, drones and matter */                                 \
    X(double, factoryFlag, 0, Restored)                                       \
    X(double, harvesterFlag, 0, Restored)                                     \
    X(double, wireDroneFlag, 0, Restored)                                     \
    X(double, wireProductionFlag, 0, Restored)                                \
    X(double, factoryLevel, 0, Restored)                                      \
    X(double, harvesterLevel, 0, Restored)                                    \
    X(double, wireDroneLevel, 0, Restored)                                    \
    X(double, factoryCost, 100000000, Restored)                               \
    X(double, harvesterCost, 1000000, Restored)                               \
    X(double, wireDroneCost, 1000000, Restored)                               \
    X(double, factoryRate, 1000000000, Restored)                              \
    X(double, harvesterRate, 26180337, Restored)                              \
    X(double, wireDroneRate, 16180339, Restored)                              \
    X(double, factoryBoost, 1, Restored)                                      \
    X(double, droneBoost, 1, Restored)                                        \
    X(double, factoryBill, 0, Restored)                                       \
    X(double, harvesterBill, 0, Restored)                                     \
    X(double, wireDroneBill, 0, Restored)                                     \
    X(double, availableMatter, 6e27, Restored)                                \
    X(double, acquiredMatter, 0, Restored)                                    \
    X(double, processedMatter, 0, Restored)                                   \
    X(double, maxFactoryLevel, 0, NotSaved)                                   \
    X(double, maxDroneLevel, 0, NotSaved)                                     \
    X(double, p10h, 0, NotSaved)                                              \
    X(double, p100h, 0, NotSaved)                                             \
    X(double, p1000h, 0, NotSaved)                                            \
    X(double, p10w, 0, NotSaved)                                              \
    X(double, p100w, 0, NotSaved)                                             \
    X(double, p1000w, 0, NotSaved)                                            \
    /* power */                                                               \
    X(double, farmLevel, 0, Restored)                                         \
    X(double, batteryLevel, 0, Restored)                                      \
    X(double, farmCost, 10000000, Restored)                                   \
    X(double, batteryCost, 1000000, Restored)                                 \
    X(double, farmRate, 50, Restored)                                         \
    X(double, batterySize, 10000, Restored)                                   \
    X(double, factoryPowerRate, 200, Restored)                                \
    X(double, dronePowerRate, 1, Restored)                                    \
    X(double, storedPower, 0, Restored)                                       \
    X(double, powMod, 0, Restored)                                            \
    X(double, farmBill, 0, Restored)                                          \
    X(double, batteryBill, 0, Restored)                                       \
    X(double, momentum, 0, Restored)                                          \
    X(double, p10f, 0, SavedOnly)                                             \
    X(double, p100f, 0, SavedOnly)                                            \
    X(double, p10b, 0, SavedOnly)                                             \
    X(double, p100b, 0, SavedOnly)                                            \
    X(double, farmlevel, 0, SavedOnly)                                        \
    /* swarm */                                                               \
    X(double, swarmFlag, 0, Restored)                                         \
    X(double, swarmStatus, 7, Restored)                                       \
    X(double, swarmGifts, 0, Restored)                                        \
    X(double, nextGift, 0, Restored)                                          \
    X(double, giftPeriod, 125000, Restored)                                   \
    X(double, giftCountdown, 125000, Restored)                                \
    X(double, giftBits, 0, Restored)                                          \
    X(double, giftBitGenerationRate, 0, NotSaved)                             \
    X(double, sliderPos, 0, Restored)                                         \
    X(double, disorgCounter, 0, Restored)                                     \
    X(double, disorgFlag, 0, Restored)                                        \
    X(double, disorgMsg, 0, Restored)                                         \
    X(double, synchCost, 10000, Restored) /* a fresh game sets 5000 */        \
    X(double, entertainCost, 10000, Restored)                                 \
    X(double, boredomLevel, 0, Restored)                                      \
    X(double, boredomFlag, 0, Restored)                                       \
    X(double, boredomMsg, 0, Restored)                                        \
    /* space */                                                               \
    X(double, probeCount, 0, Restored)                                        \
    X(double, probeLaunchLevel, 0, Restored)                                  \
    X(double, probeCost, 1e17, Restored)                                      \
    X(double, probeTrust, 0, Restored)                                        \
    X(double, probeUsedTrust, 0, Restored)                                    \
    X(double, probeTrustCost, 500, Restored)                                  \
    X(double, maxTrust, 20, Restored)                                         \
    X(double, maxTrustCost, 91117.99, Restored)                               \
    X(float, probeSpeed, 0.0f, Restored)                                      \
    X(double, probeNav, 0, Restored)                                          \
    X(double, probeRep, 0, Restored)                                          \
    X(double, probeHaz, 0, Restored)                                          \
    X(double, probeFac, 0, Restored)                                          \
    X(double, probeHarv, 0, Restored)                                         \
    X(double, probeWire, 0, Restored)                                         \
    X(double, probeCombat, 0, Restored)                                       \
    X(double, probeXBaseRate, 1.75e18, SavedOnly)                             \
    X(double, probeRepBaseRate, 5e-5, SavedOnly)                              \
    X(double, probeHazBaseRate, 0.01, SavedOnly)                              \
    X(double, probeFacBaseRate, 1e-6, SavedOnly)                              \
    X(double, probeHarvBaseRate, 2e-6, SavedOnly)                             \
    X(double, probeWireBaseRate, 2e-6, SavedOnly)                             \
    X(double, probeDriftBaseRate, 1e-6, SavedOnly)                            \
    X(double, partialProbeSpawn, 0, Restored)                                 \
    X(double, partialProbeHaz, 0, Restored)                                   \
    X(double, probesLostHaz, 0, Restored)                                     \
    X(double, probesLostDrift, 0, Restored)                                   \
    X(double, probesLostCombat, 0, Restored)                                  \
    X(double, probeDescendents, 0, Restored)                                  \
    X(double, drifterCount, 0, Restored)                                      \
    /* restored here; the same names in the combat record are unused */       \
    X(double, attackSpeed, 0, Restored)                                       \
    X(double, attackSpeedMod, 0, Restored)                                    \
    X(double, honor, 0, Restored)                                             \
    X(double, battleFlag, 0, Restored)                                        \
    X(double, battleNameFlag, 0, Restored)                                    \
    /* unused; the combat manager's end-of-battle clock is its own */         \
    X(double, battleEndTimer, 0, SavedOnly)                                   \
    X(double, totalMatter, 3e55, Restored)                                    \
    X(double, foundMatter, 6e27, Restored)                                    \
    /* ending */                                                              \
    X(double, dismantle, 0, Restored)                                         \
    X(double, alreadyDismantled, 0, SavedOnly)                                \
    X(double, endTimer1, 0, Restored)                                         \
    X(double, endTimer2, 0, Restored)                                         \
    X(double, endTimer3, 0, Restored)                                         \
    X(double, endTimer4, 0, Restored)                                         \
    X(double, endTimer5, 0, Restored)                                         \
    X(double, endTimer6, 0, Restored)                                         \
    /* frame scheduler */                                                     \
    X(float, timer, 0.0f, NotSaved)                                           \
    X(float, slowTimer, 0.0f, NotSaved)                                       \
    X(float, secTimer, 0.0f, SavedOnly)                                       \
    X(float, saveTimer, 0.0f, SavedOnly)                                      \
    X(int32_t, vertUpdate, 0, SavedOnly)                                      \
    X(bool, initialized, false, NotSaved)                                     \
    X(double, fastticks, 0, SavedOnly)                                        \
    X(double, slowTicks, 0, SavedOnly)                                        \
    /* message log: newest first */                                           \
    X(std::string, textMessage1, "", NotSaved)                                \
    X(std::string, textMessage2, "", NotSaved)                                \
    X(std::string, textMessage3, "", NotSaved)                                \
    X(std::string, textMessage4, "", NotSaved)                                \
    X(std::string, textMessage5, "", NotSaved)                                \
    X(std::string, messageLogFullText, "", NotSaved)                          \
    /* menu and screen */                                                     \
    X(bool, soundOn, true, SavedOnly)                                         \
    X(float, addedArtifactHeight, 0.0f, SavedOnly)                            \
    X(float, worldObjectScaleOverride, 2.0f, SavedOnly)                       \
    /* number words, made when the controller is created */                   \
    X(StringList, oneToTen, numberWordsOneToTen(), SavedOnly)                 \
    X(StringList, elevenToNineteen, numberWordsElevenToNineteen(), SavedOnly) \
    X(StringList, multipleOfTen, numberWordsMultipleOfTen(), SavedOnly)       \
    X(StringList, placeValue, numberWordsPlaceValue(), SavedOnly)
