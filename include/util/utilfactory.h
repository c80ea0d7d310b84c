#ifndef UTILFACTORY_H
#define UTILFACTORY_H
// A factory that maps a key to the creator of one product class. Products are
// made new on each request and belong to the caller; the factory owns only
// its map of creators.

#include <map>

namespace util
{

template <class T_BaseClassType, class T_UniqueIdType>
class Factory
{
  public:
    Factory() = default;
    virtual ~Factory() = default;

    /// Makes T_ClassType the product of the key. False, with the map left as
    /// it was, when the key already has a product: a key is never overwritten.
    template <class T_ClassType>
    bool Register(T_UniqueIdType i_UID)
    {
        return iv_objectCreator.emplace(i_UID, &CreateObject<T_ClassType>).second;
    }

    /// Forgets the key; false when it was not registered.
    bool Unregister(T_UniqueIdType i_UID) { return iv_objectCreator.erase(i_UID) == 1; }

    /// A new product for the key, owned by the caller, or null when the key
    /// has none.
    T_BaseClassType* Create(T_UniqueIdType i_UID) const
    {
        auto l_it = iv_objectCreator.find(i_UID);
        return l_it == iv_objectCreator.end() ? nullptr : l_it->second();
    }

  protected:
    typedef T_BaseClassType* (*CreateFunc_t)();
    typedef std::map<T_UniqueIdType, CreateFunc_t> IdToProductMap_t;

    template <class T_ClassType>
    static T_BaseClassType* CreateObject()
    {
        return new T_ClassType();
    }

    IdToProductMap_t iv_objectCreator;

  private:
    Factory(const Factory&);
    Factory& operator=(const Factory&);
};

} // namespace util

#endif
