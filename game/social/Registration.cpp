/*
 * Registers the clan and social component types with the type registry, each under a fixed name.
 */
#include "game/social/Registration.h"

#include "engine/scene/Type.h"
#include "game/social/ClanMenus.h"
#include "game/social/FriendsDialog.h"
#include "game/social/SocialDialogs.h"

namespace vexa {

void registerSocialTypes(TypeRegistry& types) {
    // ClansMenu stands for the whole batch: once it is found nothing more is added, so a second
    // call does no harm. It must not be registered elsewhere before this call, or the remaining
    // types would be left out.
    if (types.find<ClansMenu>()) return;
    types.add<DayToggle>("DayToggle");
    types.add<ClansMenu>("ClansMenu");
    types.add<ClanItem>("ClanItem");
    types.add<ClansListTab>("ClansListTab");
    types.add<ClanDialog>("ClanDialog");
    types.add<MemberItem>("MemberItem");
    types.add<ClansMyTab>("ClansMyTab");
    types.add<MyClanDialog>("MyClanDialog");
    types.add<ClanWarDialog>("ClanWarDialog");
    types.add<UIFriendsItem>("UIFriendsItem");
    types.add<FriendsDialog>("FriendsDialog");
    types.add<SocialButtons>("SocialButtons");
    types.add<ViralDialog>("ViralDialog");
    types.add<InviteItem>("InviteItem");
    types.add<InviteDialog>("InviteDialog");
    types.add<UICheckItem>("UICheckItem");
    types.add<RevarderVideoDialog>("RevarderVideoDialog");
    types.add<VideoGoldDialog>("VideoGoldDialog");
    types.add<MainVideoDialog>("MainVideoDialog");
    types.add<RateappDialog>("RateappDialog");
}

}  // namespace vexa
