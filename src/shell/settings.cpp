/*
 * Copies the values fixed by the build's SALON_ macros into a Settings object, so changing one
 * takes a rebuild.
 */
#include "shell/salon_game.h"

namespace shell {

Settings Settings::fromBuild() {
    Settings s;
    s.storePage = SALON_STORE_PAGE;
    s.socialProfileId = SALON_SOCIAL_PROFILE_ID;
    s.adUnitId = SALON_AD_UNIT_ID;
    s.promoServer = SALON_PROMO_SERVER;
    s.promoSiteId = SALON_PROMO_SITE_ID;
    s.promoSecondId = SALON_PROMO_SECOND_ID;
    s.parentsGate = SALON_PARENTS_GATE;
    return s;
}

}  // namespace shell
