#include <Clock.h>
#include <QString>
#include <sys/stat.h>
#include <ScoreCard.h>
