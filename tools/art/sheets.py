# Every picture file of the game: its path under image/ and the canvas laid out the way the game cuts it.
import blocks
import creatures
import girls
import heroine
import scenes
from pixels import sheet


def pictures():
    """Yields (path relative to the game folder, canvas) for every picture the game loads."""
    her = heroine.heroine_cells()
    cat = creatures.cat()
    gazou = 'image/GAZOU/'

    yield gazou + 'chara/KAEDEdot.bmp', sheet(her, 1, 6)
    yield gazou + 'chara/KAEDE_SENPAI.bmp', sheet(scenes.carry_cat(her, cat), 1, 5)
    yield gazou + 'mini/PAISEN.bmp', cat
    for girl in girls.all_girls():
        carry = [heroine.heroine_cell(i, rider=girls.rider_drawer(girl)) for i in range(5)]
        yield gazou + 'chara/KAEDE_%s.bmp' % girl.carry, sheet(carry, 5, 1)
        yield gazou + 'mini/%s.bmp' % girl.mini, girls.portrait(girl)

    yield gazou + 'MOGURADOT.bmp', sheet(creatures.mole_cells(), 1, 5)
    yield gazou + 'RORODOT.bmp', sheet(creatures.rolo_cells(), 1, 5)
    yield gazou + 'NENEdot.bmp', sheet(creatures.nene_cells(), 1, 5)
    yield gazou + 'BOMB.bmp', creatures.bomb()
    yield gazou + 'POTEPOTE.bmp', creatures.walker()
    yield gazou + 'BEAM_A.bmp', sheet(blocks.beam_cells(), 1, 5)
    yield gazou + 'BEAM_B.bmp', blocks.beam_orb()

    yield gazou + 'block01.bmp', blocks.from_grid('block01')
    yield gazou + 'block02.bmp', blocks.from_grid('block02')
    for name, arrow in zip('UDRL', blocks.arrows()):
        yield gazou + 'block%s.bmp' % name, arrow
    yield gazou + 'hashigo01.bmp', blocks.from_grid('ladder')
    yield gazou + 'BIGMOGURASAN01.bmp', blocks.big_mole()
    yield gazou + 'BIGMOGURASAN02.bmp', scenes.config_backdrop()
    yield gazou + 'sentaku.bmp', blocks.corner_frame(blocks.PALETTE['Y'], blocks.PALETTE['y'])
    yield gazou + 'sentaku2.bmp', blocks.corner_frame(blocks.PALETTE['G'], blocks.PALETTE['g'], True)
    yield gazou + 'sentakuTyu.bmp', blocks.preview_frame()

    yield gazou + 'DEMO_BG.bmp', scenes.conversation_backdrop()
    yield gazou + 'HUKIDASHI_L.bmp', scenes.speech_balloon(True)
    yield gazou + 'HUKIDASHI_R.bmp', scenes.speech_balloon(False)
    yield 'image/icon.bmp', scenes.icon(her[0])
