// TExploding: the parts TExplodeWindow and TExplodeDialog share, built for
// the two window classes they stand on.
#include "korvane/exploding.h"

#include <tv/streams.h>

#include "explode_animation.h"

template <class Base> void TExploding<Base>::sizeLimits(TPoint& min, TPoint& max) {
    if (explodePhase != 0) {
        // The animation's small boxes must pass locate.
        min = {0, 0};
        max = {32767, 32767};
        return;
    }
    Base::sizeLimits(min, max);
}

template <class Base> void TExploding<Base>::changeBounds(const TRect& bounds) {
    explode_detail::changeBounds(*this, this->frame, explodePhase, bounds);
}

template <class Base> void TExploding<Base>::setState(ushort aState, Boolean enable) {
    if (aState == sfVisible && !enable &&
        (this->state & (sfSelected | sfVisible)) == (sfSelected | sfVisible) && explodeState == 2)
        implode();
    Base::setState(aState, enable);
}

template <class Base> void TExploding<Base>::close() {
    if (!this->valid(cmClose)) return;
    if (explodeState == 2) implode();
    Base::close();
}

template <class Base> void TExploding<Base>::explode() {
    explode_detail::explode(*this,
                            {explodePhase, explodeState, explodeDelay, formerBounds, imploded});
}

template <class Base> void TExploding<Base>::implode() {
    explode_detail::implode(*this,
                            {explodePhase, explodeState, explodeDelay, formerBounds, imploded});
}

template <class Base> void TExploding<Base>::write(opstream& os) {
    Base::write(os);
    os << explodeState << explodeDelay;
}

template <class Base> void* TExploding<Base>::read(ipstream& is) {
    Base::read(is);
    is >> explodeState >> explodeDelay;
    explodePhase = 0;
    imploded = false;
    return this;
}

template class TExploding<TWindow>;
template class TExploding<TDialog>;
