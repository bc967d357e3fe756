package ironvale.jvmtest;

/** KeptFramesTest on a surface wider than the picture (a tablet held upright): bars beside it. */
public final class KeptFramesBesideTest {
    public static void main(String[] args) {
        KeptFramesTest.play("KeptFramesBesideTest", 1000, 1280);
    }
}
