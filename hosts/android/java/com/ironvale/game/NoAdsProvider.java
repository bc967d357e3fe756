package com.ironvale.game;

/** The host without advertisements: full-screen ones are ignored, a rewarded one is never available. */
public final class NoAdsProvider implements AdsProvider {
    @Override
    public void prepareFullScreen() {}

    @Override
    public void showFullScreen() {}

    @Override
    public void showRewarded(Reward reward) {
        IronvaleActivity.adsdatavalue(IronvaleActivity.EVENT_NO_AD);
    }
}
